#pragma once
// The job screen's labels on the program's printer: a QPrinter with the print dialog as the
// print options, and the layout shown with its sample values. The job screen's frame owns one.

#include "kern/bildschirme/jobs/JobModell.h"

#include <functional>

class IRahmenUmgebung;
class QPrinter;
class QWidget;

class CJobEtiketten final : public IJobEtiketten {
public:
    // pEltern: the window the dialogs belong to.
    CJobEtiketten(IRahmenUmgebung& umgebung, QWidget* pEltern) : m_umgebung(umgebung), m_pEltern(pEltern) {}

    bool DruckeEtiketten(const std::filesystem::path& job) override;
    void EtikettenLayout() override;

    // The print options in place of the print dialog: set up the printer, true to print. A
    // test prints into a PDF file this way; empty (the default) asks the operator.
    void SetzeDruckOptionen(std::function<bool(QPrinter&)> optionen) { m_optionen = std::move(optionen); }

private:
    void Meldung(const std::string& strText);

    IRahmenUmgebung& m_umgebung;
    QWidget* m_pEltern;
    std::function<bool(QPrinter&)> m_optionen;
};
