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
