#pragma once
// A fresh temporary directory per test, removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

class CTestVerzeichnis {
public:
    CTestVerzeichnis()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pfad = std::filesystem::temp_directory_path() /
                 ("kerv_wz_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
                  info->name());
        std::filesystem::remove_all(m_pfad);
        std::filesystem::create_directories(m_pfad);
    }
    ~CTestVerzeichnis() { std::filesystem::remove_all(m_pfad); }
    CTestVerzeichnis(const CTestVerzeichnis&) = delete;
    CTestVerzeichnis& operator=(const CTestVerzeichnis&) = delete;

    const std::filesystem::path& Pfad() const { return m_pfad; }

private:
    std::filesystem::path m_pfad;
};
