// Screen templates: class test by name, first match wins, one document per screen, one per
// path for the machining-pass editor.
#include "kern/rahmen/BildschirmRegister.h"

#include <gtest/gtest.h>

namespace {

using EArt = CBildschirmRegister::SEntscheidung::EArt;

// Templates are addressed by their index in registration order, here 0 to 2. The last two share
// one document class under different ids, which is what makes the first-match rule testable.
struct Register : ::testing::Test {
    CBildschirmRegister r;
    void SetUp() override
    {
        r.Registriere(137, "CBgDatenDoc", "CBgDatenFrame", "CBgDatenGraphikView");
        r.Registriere(272, "CStartDoc", "CStartFrame", "CStartView");
        r.Registriere(999, "CStartDoc", "CAndererFrame", "CAndereView");
    }
};

} // namespace

TEST_F(Register, ClassNamesCompareExactlyAndCaseSensitively)
{
    const auto& v = r.Vorlage(1);
    EXPECT_TRUE(v.PasstDokumentKlasse("CStartDoc"));
    // The name is put together at run time, so a comparison of addresses instead of characters
    // would fail here.
    EXPECT_TRUE(v.PasstDokumentKlasse(std::string("CStart") + "Doc")) << "another record, same name";
    EXPECT_FALSE(v.PasstDokumentKlasse("CStartdoc"));
    EXPECT_FALSE(v.PasstDokumentKlasse("CStartDocX"));
    EXPECT_EQ(r.SucheVorlage("CStartDoc"), 1) << "the first match in registration order";
    EXPECT_EQ(r.SucheVorlage("CGibtEsNicht"), -1);
    // An unknown class must not end in Oeffnen, since there is no template index to open.
    EXPECT_EQ(r.Entscheide("CGibtEsNicht", std::nullopt).art, EArt::Nichts);
}

TEST_F(Register, AnOpenScreenIsActivatedAndAClosedOneOpenedAgain)
{
    auto e = r.Entscheide("CStartDoc", std::nullopt);
    ASSERT_EQ(e.art, EArt::Oeffnen);
    EXPECT_EQ(e.nVorlage, 1);
    // The caller enters the opened document itself; from then on the decision names number 7
    // instead of asking for a new one.
    r.Vorlage(e.nVorlage).FuegeDokumentHinzu(7, "");

    e = r.Entscheide("CStartDoc", std::nullopt);
    EXPECT_EQ(e.art, EArt::Aktivieren);
    EXPECT_EQ(e.nDokument, 7);

    // Removal goes through the register by number alone, without naming the template that holds
    // the document.
    r.EntferneDokument(7);
    EXPECT_EQ(r.Entscheide("CStartDoc", std::nullopt).art, EArt::Oeffnen);
}

TEST_F(Register, TheEditorKeepsOneDocumentPerPath)
{
    // Index 0 is the pass editor, the template that can hold several documents told apart by path.
    auto& editor = r.Vorlage(0);
    editor.FuegeDokumentHinzu(1, "/auftrag/BG000001.01");
    editor.FuegeDokumentHinzu(2, "/auftrag/BG000002.01");

    auto e = r.Entscheide("CBgDatenDoc", std::string("/auftrag/BG000002.01"));
    EXPECT_EQ(e.art, EArt::Aktivieren);
    EXPECT_EQ(e.nDokument, 2);
    e = r.Entscheide("CBgDatenDoc", std::string("/auftrag/bg000002.01"));
    EXPECT_EQ(e.art, EArt::Oeffnen) << "path names compare exactly";
    e = r.Entscheide("CBgDatenDoc", std::string("/auftrag/BG000003.01"));
    EXPECT_EQ(e.art, EArt::Oeffnen);
    e = r.Entscheide("CBgDatenDoc", std::nullopt);
    EXPECT_EQ(e.nDokument, 1) << "without a path the first document";
}
