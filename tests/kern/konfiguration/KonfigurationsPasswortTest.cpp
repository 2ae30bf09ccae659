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

// libsodium takes the costs from the hash itself: a copied or edited file must not make the
// check on the user-interface thread run for hours or allocate gigabytes. Every hash below
// except the last is a real hash of the first password or one that would cost too much to
// verify; all are refused before verifying, as a damaged file.
TEST_F(KonfigurationsPasswort, HashWithOtherAlgorithmOrHigherCostsIsRefusedAsDamaged)
{
    const std::string salzUndHash = "$6hsCsGMw8OhuY5bwHVALLg$mj51pIaG4RqjMKLQR6D5kB4Uca8sD7Fk2rVfdrduKdA";
    struct SFall {
        const char* was;
        std::string hash;
    } faelle[] = {
        {"time cost at its maximum", "$argon2id$v=19$m=65536,t=4294967295,p=1" + salzUndHash},
        {"memory cost at its maximum", "$argon2id$v=19$m=4294967295,t=2,p=1" + salzUndHash},
        {"time cost above the written one",
         "$argon2id$v=19$m=65536,t=3,p=1$syTAuNtr7kHn0/r5Lc84ug$"
         "9u03Krtamb7ChsnbDCBufzDsGOyTp9bIETNxPWTNj4g"},
        {"memory cost one KiB above", "$argon2id$v=19$m=65537,t=2,p=1" + salzUndHash},
        {"other algorithm",
         "$argon2i$v=19$m=65536,t=3,p=1$N09d2S1cr17eOLeFchkXMA$"
         "fcCDHaghLw3VQGLF2TAwaF/Mpzfx8f4nF3oUeArMrfk"},
        {"other version", "$argon2id$v=16$m=65536,t=2,p=1" + salzUndHash},
        {"two lanes", "$argon2id$v=19$m=65536,t=2,p=2" + salzUndHash},
        {"cost with eleven digits", "$argon2id$v=19$m=00000065536,t=2,p=1" + salzUndHash},
        {"cost missing", "$argon2id$v=19$m=,t=2,p=1" + salzUndHash},
    };
    CKonfigurationsPasswort p(m_dir);
    for (const auto& f : faelle) {
        ASSERT_TRUE(plattform::SchreibeDateiAtomar(p.Pfad(), f.hash + "\r\n"));
        EXPECT_FALSE(p.Pruefe("quorlandi")) << f.was;
        EXPECT_EQ(p.Fehler(), "No password hash in " + p.Pfad().string()) << f.was;
        EXPECT_EQ(plattform::LeseDateiBytes(p.Pfad()).value(), f.hash + "\r\n") << f.was;
    }

    // Lower costs than the written ones are still verified.
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(
        p.Pfad(), "$argon2id$v=19$m=8192,t=1,p=1$oDJXqxzSacAOxHJEMMF9LA$"
                  "dyMZmHWCDybMuwNurXpwcAIe2Zsq5r5KyjxwhacK838\r\n"));
    EXPECT_TRUE(p.Pruefe("quorlandi"));
    EXPECT_FALSE(p.Pruefe("Quorlandi"));
    EXPECT_TRUE(p.Fehler().empty());
}
