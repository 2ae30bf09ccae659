#pragma once
// The configuration screen's document: the program's configuration, opened when the screen
// opens and closed when it closes, with its questions and messages shown as message boxes.

#include "kern/konfiguration/KonfigurationDoc.h"
#include "oberflaeche/rahmen/BildschirmDoc.h"

#include <filesystem>

class IRahmenUmgebung;

class CKonfigurationDokument : public CBildschirmDoc, public IKonfigurationRueckfragen {
    Q_OBJECT
public:
    explicit CKonfigurationDokument(IRahmenUmgebung& umgebung);
    ~CKonfigurationDokument() override;

    // Loads the newest archives; false when there is no program, the operator
    // refused to create missing ones, or they cannot be read.
    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& strPfad) override;
    // Saves under the document's path; a failure was reported naming the file.
    bool Speichere();

    CKonfigurationDoc* Doc() const { return m_pDoc; }

    // IKonfigurationRueckfragen
    bool FrageJaNein(int nTextNr) override;
    void ZeigeHinweis(int nTextNr) override;
    void BeendeAnwendung() override;
    void GibStartSperreFrei() override {}
    void ZeigeArchivFehler(const std::filesystem::path& pfad, bool bSpeichern,
                           const std::string& grund) override;
    void ZeigeUnzulaessigeAnzahl(const std::string& strFeld, unsigned nWert,
                                 unsigned nGenommen) override;

private:
    bool Oeffne(const std::filesystem::path* pPfad);

    IRahmenUmgebung& m_umgebung;
    // Held by the program.
    CKonfigurationDoc* m_pDoc = nullptr;
};
