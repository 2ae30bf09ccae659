#pragma once
// The copy-files dialog (template 196): a source and a target directory side by side, each a
// file list with a file-system choice and a button one level up; copies the files selected on
// the source side into the target directory, asking before it overwrites.

#include "fendra/DateienKopieren.h"
#include "fendra/FendraExport.h"

#include <QDialog>

#include <string>

class CDateiListe;
class QComboBox;
class QLabel;
class QPushButton;

class FENDRA_EXPORT CDateienKopierenDialog : public QDialog {
    Q_OBJECT
public:
    // A null path starts the side at the root; a null filter lists "*.*". Mode 1 lists only
    // files whose extension is a number of at least 50. A copy routine, when given, copies each
    // file itself. The dialog ends only through "E&xit".
    CDateienKopierenDialog(const std::string* pQuellPfad, const std::string* pZielPfad, const std::string* pFilter,
                           QWidget* parent, int nModus = 0, PFN_DATEI_KOPIEREN pfnKopieren = {});
    ~CDateienKopierenDialog() override;

    CDateiListe& QuellListe() const { return *m_QuellListe; }
    CDateiListe& ZielListe() const { return *m_ZielListe; }

    // The file systems offered in the choices: "/" and the mounted ones that hold files.
    static QStringList Dateisysteme();

protected:
    void OnKopieren();

private:
    struct SSeite {
        CDateiListe* pListe;
        QComboBox* pWahl;
        QPushButton* pHoch;
        QLabel* pPfad;
    };
    SSeite Seite(bool bQuelle) const;
    void BaueSeite(bool bQuelle, const std::string& strPfad);
    void OnWahl(bool bQuelle);
    void OnRuecksprung(bool bQuelle);

    CDateiListe* m_ZielListe = nullptr;
    CDateiListe* m_QuellListe = nullptr;
    QComboBox* m_pWahlQuelle = nullptr;
    QComboBox* m_pWahlZiel = nullptr;
    QPushButton* m_pHochQuelle = nullptr;
    QPushButton* m_pHochZiel = nullptr;
    QLabel* m_pPfadQuelle = nullptr;
    QLabel* m_pPfadZiel = nullptr;
    std::string m_strQuellPfad;
    std::string m_strZielPfad;
    std::string m_strFilter;
    int m_nModus = 0;
    PFN_DATEI_KOPIEREN m_pfnKopieren;
};
