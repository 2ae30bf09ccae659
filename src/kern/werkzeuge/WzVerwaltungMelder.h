#pragma once
// What the tool table document asks of the operator and tells them. The user interface shows
// the questions and messages; tests answer and record them.

#include <filesystem>
#include <string>
#include <vector>

class IWzVerwaltungMelder {
public:
    virtual ~IWzVerwaltungMelder() = default;

    // Question 32924 "Werkzeugdatei kann nicht gelesen werden ! Leer-Datei neu anlegen ?",
    // Yes and No, No preselected. true = Yes.
    virtual bool FrageLeerDateiAnlegen() = 0;
    // The operator refused an empty table: the program ends (close of the main frame).
    virtual void BeendeProgramm() = 0;
    // A tool table file could not be loaded or saved; grund names the fault.
    virtual void MeldeLadefehler(const std::filesystem::path& pfad, const std::string& grund) = 0;
    virtual void MeldeSpeicherfehler(const std::filesystem::path& pfad, const std::string& grund) = 0;
    // The machine now has fewer tool places than the table, but these places above the new
    // count still hold tools: the table and its file were left as they are.
    virtual void MeldePlaetzeBehalten(const std::vector<int>& aPlaetze) = 0;
    // Message 33411 "Das Kopieren ist hier nicht erlaubt!".
    virtual void MeldeKopierenNichtErlaubt() = 0;
};
