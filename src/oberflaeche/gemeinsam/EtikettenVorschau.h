#pragma once
// "Etiketten-Layout": there is no layout designer to call; the dialog shows one label of the
// layout file with the sample values and names the file, which is edited as text.

#include "kern/jobs/EtikettenLayout.h"

#include <QDialog>

#include <filesystem>

class CEtikettenVorschau : public QDialog {
    Q_OBJECT
public:
    CEtikettenVorschau(const CEtikettenLayout& layout, const std::filesystem::path& datei, QWidget* parent);
};
