#pragma once
// The exit dialog "Beenden": "Programm Beenden ?" with "&Ja" (6), "&Nein" (7, the default)
// and "&Shutdown" (8); each button ends the dialog with its own id.

#include <QDialog>

class CBeendenApp : public QDialog {
    Q_OBJECT
public:
    explicit CBeendenApp(QWidget* parent = nullptr);
};
