// libFuzzer target of the thread-data file: any bytes as "Gewindevorgaben.xml", loaded, read,
// one record written back and saved.
#include "fuzz/FuzzHilfe.h"

#include "kern/werkzeuge/XmlGewindedaten.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const auto dir = fuzz::FrischesVerzeichnis("gewindedaten");
    const auto pfad = CXmlGewindedaten::DateiPfad(dir);
    fuzz::SchreibeDatei(pfad, fuzz::Bytes(daten, groesse));

    pugi::xml_document doc;
    if (!CXmlGewindedaten::LadeDokument(pfad, doc))
        return 0;
    CXmlGewindedaten lesen;
    lesen.Lese(doc.document_element(), true);
    if (!lesen.m_aVorgaben.empty()) {
        CXmlGewindedaten schreiben;
        schreiben.m_aVorgaben.push_back(lesen.m_aVorgaben.back());
        schreiben.Lese(doc.document_element(), false);
        CXmlGewindedaten::SpeichereDokument(doc, pfad);
    }
    return 0;
}
