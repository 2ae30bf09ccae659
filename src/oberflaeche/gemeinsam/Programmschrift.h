#pragma once
// The program's user-interface font. The dialog layouts and the lists' column widths were made
// for an 8-point sans serif of about 6 x 13 pixels per dialog base unit; Liberation Sans, whose
// widths are those of Arial, at 11 pixels gives the same base unit, so texts fit as they were
// laid out. Where it is missing the system's sans serif takes its place.

class QApplication;

void SetzeProgrammschrift(QApplication& app);
