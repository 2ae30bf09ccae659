// One setter fills an error record; what it leaves alone is what callers rely on finding there.
#include "kern/fehler/FehlerDaten.h"

#include <gtest/gtest.h>

TEST(FehlerDaten, SetterKeepsWhatItIsNotGiven)
{
    // The old record gets distinct, non-empty contents, so that a field wrongly cleared or
    // overwritten shows up in the comparison.
    CFehlerDaten alt;
    alt.m_nFehlerort = 1;
    alt.m_nFehlerNr = 2;
    alt.m_strDatei = "/sys/B000001";
    alt.m_nZeile = 40;
    alt.m_strInfo = "alte Info";
    alt.m_strWert = "alter Wert";
    alt.m_strZeilentext = "alte Zeile";

    CFehlerDaten d = alt;
    // Line number and value are left out of this call, which must not reset them to 0 and empty.
    d.Setze(6001, 7, "X=1", "Platz");
    CFehlerDaten erwartet = alt;
    erwartet.m_nFehlerort = 6001;
    erwartet.m_nFehlerNr = 7;
    erwartet.m_strZeilentext = "X=1";
    erwartet.m_strInfo = "Platz";
    EXPECT_EQ(d, erwartet) << "file, line number and value stay";

    d = alt;
    // An explicit 0 and "" count as given, so they overwrite 40 and "alter Wert", unlike the
    // omitted arguments above.
    d.Setze(3001, 1, {}, {}, 0, "");
    erwartet = alt;
    erwartet.m_nFehlerort = 3001;
    erwartet.m_nFehlerNr = 1;
    erwartet.m_nZeile = 0;
    erwartet.m_strZeilentext.clear();
    erwartet.m_strInfo.clear();
    erwartet.m_strWert.clear();
    EXPECT_EQ(d, erwartet) << "given line number and value replace the old ones; file stays";
}
