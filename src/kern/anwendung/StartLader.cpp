/*
 * Carries out the loaders' reading steps, each turning one file into one element of its own list
 * and passing on the sink for errors.
 */
#include "kern/anwendung/StartLader.h"

void CBasisDateiListeLader::Fuege(const std::filesystem::path& pfad, const std::string& name)
{
    auto pDatei = std::make_unique<CBasisFile>(pfad, m_senke);
    pDatei->SetzeName(name);
    m_liste.HaengeAn(std::move(pDatei));
}

void CMakroListeLader::LeseKopf(std::size_t index, const std::filesystem::path& pfad)
{
    if (index < m_liste.size())
        m_liste[index].LeseKopf(pfad, m_senke);
}

bool CMakroListeLader::HaengeAn(const std::filesystem::path& pfad)
{
    CMakroListenElement e;
    // 0 means failure here, while LeseDatei below returns 0 for success.
    if (e.LeseKopf(pfad, m_senke) == 0)
        return false;
    m_liste.push_back(std::move(e));
    return true;
}

bool CProfilListeLader::LeseProfil(const std::string& name)
{
    CProfilDaten& p = m_aProfilDaten.emplace_back();
    // Must precede LeseDatei, which is given only the bare file name.
    p.m_strProfilVerzeichnis = m_kontext.m_Verzeichnisse.g_strProfilVerzeichnis;
    if (p.LeseDatei(name, nullptr, m_kontext.g_bFehlerAnzeigen ? &m_senke : nullptr) != 0) {
        m_aProfilDaten.pop_back();
        return false;
    }
    return true;
}
