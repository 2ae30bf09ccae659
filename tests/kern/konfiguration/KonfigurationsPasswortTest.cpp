// The configuration password: the first password works, wrong entries fail, a new setting
// replaces it, and no file holds the clear text. Hashing costs about 0.1 s per setting.
#include "testhilfe/TempVerzeichnis.h"
#include "kern/konfiguration/KonfigurationsPasswort.h"

#include "plattform/AtomareDatei.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class KonfigurationsPasswort : public ::testing::Test {
protected:
    // Every file of the directory, so a test can look for the clear text in all of them.
    std::string AlleBytes() const
    {
        std::string alles;
        for (const auto& e : fs::recursive_directory_iterator(m_dir))
            if (e.is_regular_file())
                alles += plattform::LeseDateiBytes(e.path()).value_or("");
        return alles;
    }

    kervtest::CTempVerzeichnis m_tmp{"kerv_passwort"};
    const fs::path m_dir = m_tmp.Pfad();
};

} // namespace

TEST_F(KonfigurationsPasswort, FirstPasswordPassesAndOnlyItPasses)
{
    CKonfigurationsPasswort p(m_dir);
    struct SFall {
        const char* eingabe;
        bool bRichtig;
    } faelle[] = {{"quorlandi", true}, {"QUORLANDI", false}, {"", false},
                  {"quorlandi ", false}, {"quorland", false}, {"Quorlandi", false}};
    for (const auto& f : faelle)
        EXPECT_EQ(p.Pruefe(f.eingabe), f.bRichtig) << "'" << f.eingabe << "'";
    EXPECT_TRUE(p.Fehler().empty());
}

TEST_F(KonfigurationsPasswort, MissingFileIsCreatedAsHashWithOwnerOnlyRights)
{
    CKonfigurationsPasswort p(m_dir);
    ASSERT_FALSE(fs::exists(p.Pfad()));
    EXPECT_FALSE(p.Pruefe("falsch"));
    ASSERT_TRUE(fs::exists(p.Pfad()));
    const std::string inhalt = plattform::LeseDateiBytes(p.Pfad()).value();
    EXPECT_EQ(inhalt.rfind("$argon2id$", 0), 0u) << inhalt;
    struct stat st {};
    ASSERT_EQ(::stat(p.Pfad().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(AlleBytes().find("quorlandi"), std::string::npos);

    // Rights widened by a copy are narrowed again at the next check.
    fs::permissions(p.Pfad(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::others_read);
    EXPECT_TRUE(p.Pruefe("quorlandi"));
    ASSERT_EQ(::stat(p.Pfad().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Deleted: made again from the first password.
    fs::remove(p.Pfad());
    EXPECT_TRUE(p.Pruefe("quorlandi"));
    EXPECT_TRUE(fs::exists(p.Pfad()));
}

TEST_F(KonfigurationsPasswort, NewSettingReplacesTheOldOneAndEmptyIsAllowed)
{
    CKonfigurationsPasswort p(m_dir);
    ASSERT_TRUE(p.Setze("Geheim-42"));
    EXPECT_TRUE(p.Pruefe("Geheim-42"));
    EXPECT_FALSE(p.Pruefe("quorlandi"));
    EXPECT_EQ(AlleBytes().find("Geheim-42"), std::string::npos);
    // A second checker (another caller) sees the same setting.
    EXPECT_TRUE(CKonfigurationsPasswort(m_dir).Pruefe("Geheim-42"));

    ASSERT_TRUE(p.Setze(""));
    EXPECT_TRUE(p.Pruefe(""));
    EXPECT_FALSE(p.Pruefe(" "));
    struct stat st {};
    ASSERT_EQ(::stat(p.Pfad().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(KonfigurationsPasswort, DamagedFileRefusesEveryEntryAndSaysWhy)
{
    CKonfigurationsPasswort p(m_dir);
    for (const char* inhalt : {"", "quorlandi\r\n", "$argon2id$v=19$kaputt"}) {
        ASSERT_TRUE(plattform::SchreibeDateiAtomar(p.Pfad(), inhalt));
        EXPECT_FALSE(p.Pruefe("quorlandi")) << inhalt;
        EXPECT_FALSE(p.Pruefe(inhalt)) << inhalt;
        // The damaged file is not silently replaced by the first password.
        EXPECT_EQ(plattform::LeseDateiBytes(p.Pfad()).value(), inhalt);
        if (*inhalt == '\0') {
            EXPECT_FALSE(p.Fehler().empty());
        }
    }

    // A directory that cannot take the file: reported, nothing passes.
    CKonfigurationsPasswort fehlt(m_dir / "gibt_es_nicht");
    EXPECT_FALSE(fehlt.Pruefe("quorlandi"));
    EXPECT_NE(fehlt.Fehler().find("gibt_es_nicht"), std::string::npos);
}
