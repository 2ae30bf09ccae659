#pragma once
// The screen templates of the running program: each a document, frame and view class with
// its factories. Opens a screen through its template or activates the one that is open.

#include "kern/rahmen/BildschirmRegister.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class CBildschirmDoc;
class CBildschirmFrame;
class CMainFrame;
class QMdiSubWindow;

class CBildschirmVerwaltung {
public:
    using DokumentFabrik = std::function<std::unique_ptr<CBildschirmDoc>()>;
    // Builds the frame with its view over the document.
    using RahmenFabrik = std::function<CBildschirmFrame*(CMainFrame&, CBildschirmDoc&)>;

    explicit CBildschirmVerwaltung(CMainFrame& rahmen);
    ~CBildschirmVerwaltung();
    CBildschirmVerwaltung(const CBildschirmVerwaltung&) = delete;
    CBildschirmVerwaltung& operator=(const CBildschirmVerwaltung&) = delete;

    int Registriere(unsigned nIdResource, std::string strDokument, std::string strRahmen,
                    std::string strAnsicht, DokumentFabrik dokument, RahmenFabrik rahmen);

    // OpenDocumentFile: a new document of template nVorlage, or one loaded from the path;
    // null (and nothing shown) when it cannot be created or loaded.
    CBildschirmDoc* OpenDocumentFile(int nVorlage, const std::optional<std::string>& pfad);

    // The open frame of that class (or a derived one), null when none is open.
    CBildschirmFrame* SucheFenster(const char* strRahmenKlasse) const;
    // Activates the open frame of that class; false when none is open.
    bool AktiviereFenster(const char* strRahmenKlasse);
    // Activates the screen's open document (by path for the editor) or opens one through the
    // first template of the document class; message 32925 when that fails.
    CBildschirmDoc* AktiviereOderOeffneBildschirm(const char* strRahmenKlasse,
                                                  const char* strDokumentKlasse,
                                                  const std::optional<std::string>& pfad = {},
                                                  bool bErstSuchen = false);

    const CBildschirmRegister& Register() const { return m_register; }
    CMainFrame& Hauptrahmen() const { return m_rahmen; }
    CBildschirmFrame* Rahmen(int nDokument) const;
    // Closes every screen without asking: the program ends.
    void SchliesseAlle();

private:
    struct SFabriken {
        DokumentFabrik dokument;
        RahmenFabrik rahmen;
    };
    struct SOffen {
        std::unique_ptr<CBildschirmDoc> dokument;
        CBildschirmFrame* rahmen = nullptr;
    };
    void Geschlossen(int nDokument);

    CMainFrame& m_rahmen;
    CBildschirmRegister m_register;
    std::vector<SFabriken> m_aFabriken;
    std::map<int, SOffen> m_offen;
    int m_nNaechsteId = 1;
};
