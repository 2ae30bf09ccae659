#pragma once
// The pages of the configuration screen's two property sheets. Each copies its record when it
// is built and writes back only when the frame says so after OK.

#include "oberflaeche/bildschirme/verwaltung/FeldSeite.h"

class CProgrammeinstellungen;
class CZedivorevDaten;
class CZedivorevDatenTyp;
class QLineEdit;
class QRadioButton;

// "allgemeine Daten" (1542): no lock; three fields always disabled.
class CPageAllgemeineDaten : public CFeldSeite {
    Q_OBJECT
public:
    CPageAllgemeineDaten(const CZedivorevDaten& d, CFeldFormular::TextSuche texte);
    void SchreibeDaten(CZedivorevDaten& d) const;
};

// "Zedivorevdaten" (147): locked until "&ändern" and the password.
class CPageZedivorevdaten : public CFeldSeite {
    Q_OBJECT
public:
    CPageZedivorevdaten(const CZedivorevDaten& d, CFeldFormular::TextSuche texte,
                        IPasswortPruefer* pruefer);
    void SchreibeDaten(CZedivorevDaten& d) const;
};

// "Systemkonfiguration" (1541): the counts, locked like the page before.
class CPageSystemkonfiguration : public CFeldSeite {
    Q_OBJECT
public:
    CPageSystemkonfiguration(const CZedivorevDaten& d, CFeldFormular::TextSuche texte,
                             IPasswortPruefer* pruefer);
    void SchreibeDaten(CZedivorevDaten& d) const;
};

// "Zedivorevdaten QEX" (1549): the machine type. Before the password only the spray interval,
// both ports and both port switches can be changed.
class CPageZedivorevdatenTyp : public CFeldSeite {
    Q_OBJECT
public:
    CPageZedivorevdatenTyp(const CZedivorevDatenTyp& d, CFeldFormular::TextSuche texte,
                           IPasswortPruefer* pruefer);
    void SchreibeDaten(CZedivorevDatenTyp& d) const;
    std::int32_t MaxDrehzahl() const { return m_lMaxDrehzahl; }

protected:
    void Entsperre() override;

private:
    std::int32_t m_lMaxDrehzahl;
    QRadioButton* m_p18000;
    QRadioButton* m_p24000;
};

// "Programmpfade" (394): read and write directory, each with a folder choice.
class CPageProgrammeinstellungAllgemeineDaten : public QWidget {
    Q_OBJECT
public:
    static constexpr int IDC_LESEN = 1974;
    static constexpr int IDC_SCHREIBEN = 1975;
    static constexpr int IDC_LESEN_WAEHLEN = 1976;
    static constexpr int IDC_SCHREIBEN_WAEHLEN = 1977;

    CPageProgrammeinstellungAllgemeineDaten(const CProgrammeinstellungen& p, QString strTitelAuswahl);
    void SchreibeDaten(CProgrammeinstellungen& p) const;

private:
    void Waehle(QLineEdit* ziel);

    QLineEdit* m_pLesen;
    QLineEdit* m_pSchreiben;
    QString m_strTitelAuswahl;
};
