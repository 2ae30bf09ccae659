#pragma once
// A fresh macro directory for each test, filled with exact bytes (code page 1252, CR LF) and
// read back as bytes, and a macro call that points at it.
//
// Typical use: put a macro file in with Schreibe (or Kopiere a file of the test data), build
// a call with Aufruf, run the reader or writer and compare Lies(...) with the expected bytes
// and m_senke.m_aFehler with what should have been shown.

#include "testhilfe/FehlerSammler.h"
#include "kern/datenmodell/MakroEintrag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

// Lines joined as the system writes them: each ended by CR LF.
inline std::string CrLf(std::initializer_list<std::string_view> zeilen)
{
    std::string s;
    for (auto z : zeilen) {
        s += z;
        s += "\r\n";
    }
    return s;
}

class MakroVerzeichnis : public ::testing::Test {
protected:
    MakroVerzeichnis()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("kerv_makro_") + info->test_suite_name() + "_" + info->name() +
                           "_" + std::to_string(::getpid());
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_dir = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    ~MakroVerzeichnis() override
    {
        std::error_code ec;
        std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_dir, ec);
    }

    void Schreibe(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
    }
    std::string Lies(const std::string& name) const
    {
        std::ifstream f(m_dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    static std::string Testdaten(const std::string& name)
    {
        std::ifstream f(std::filesystem::path(KERV_TESTDATEN) / "datenmodell" / "makro" / name,
                        std::ios::binary);
        EXPECT_TRUE(f.good()) << name;
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    void Kopiere(const std::string& testdatei, const std::string& name) const
    {
        Schreibe(name, Testdaten(testdatei));
    }
    // Names in the directory, sorted: shows left-over temporary files and backups.
    std::vector<std::string> Dateien() const
    {
        std::vector<std::string> namen;
        for (const auto& e : std::filesystem::directory_iterator(m_dir))
            namen.push_back(e.path().filename().string());
        std::sort(namen.begin(), namen.end());
        return namen;
    }

    // A call of macro id in this directory, in state 0 and with an owner: the readers need only
    // know that there is one, so any address serves.
    CMakroEintrag Aufruf(const std::string& id) const
    {
        static char besitzer;
        CMakroEintrag aufruf;
        aufruf.m_pBesitzer = reinterpret_cast<CBgDaten*>(&besitzer);
        aufruf.m_AufrufDaten.m_strMakroVerzeichnis = m_dir;
        aufruf.m_AufrufDaten.m_strMakroDateiId = id;
        aufruf.m_nStatus = aufruf.m_nEigenerStatus = 0;
        return aufruf;
    }

    std::filesystem::path m_dir;
    CFehlerSammler m_senke;
};
