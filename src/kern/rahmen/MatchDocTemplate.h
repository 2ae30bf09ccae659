#pragma once
// One screen template: resource id and the class names of document, frame and view, with the
// documents that are open through it. The document class name is the key screens find it by.

#include <optional>
#include <string>
#include <vector>

class CMatchDocTemplate {
public:
    struct SDokument {
        int nId;            // the user interface's handle of the document
        std::string strPfad; // the path name; empty for a screen without file
    };

    CMatchDocTemplate(unsigned nIdResource, std::string strDokument, std::string strRahmen,
                      std::string strAnsicht);

    // Exact, case-sensitive comparison of the class names.
    bool PasstDokumentKlasse(std::string_view strKlasse) const;

    unsigned Id() const { return m_nIdResource; }
    const std::string& DokumentKlasse() const { return m_strDokument; }
    const std::string& RahmenKlasse() const { return m_strRahmen; }
    const std::string& AnsichtKlasse() const { return m_strAnsicht; }

    // The first open document; with a path, the one whose path name equals it exactly.
    std::optional<int> SucheDokument(const std::optional<std::string>& pfad) const;
    void FuegeDokumentHinzu(int nId, std::string strPfad);
    bool EntferneDokument(int nId);
    const std::vector<SDokument>& Dokumente() const { return m_aDokumente; }

private:
    unsigned m_nIdResource;
    std::string m_strDokument;
    std::string m_strRahmen;
    std::string m_strAnsicht;
    std::vector<SDokument> m_aDokumente;
};
