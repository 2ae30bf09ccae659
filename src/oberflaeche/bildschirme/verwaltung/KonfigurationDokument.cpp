/*
 * Ties the configuration screen to the configuration that the program holds. Both ways of opening
 * end in Oeffne, which passes this object to the program as the receiver of questions and messages
 * and keeps the returned pointer. That pointer being non-null is the sign of an open
 * configuration, and saving and closing depend on it. The reporting methods look texts up by
 * number and show them through the environment.
 */
#include "oberflaeche/bildschirme/verwaltung/KonfigurationDokument.h"

#include "kern/anwendung/Programm.h"
#include "kern/anwendung/StartPorts.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"
#include "plattform/TextNummern.h"

#include <QApplication>
#include <QMessageBox>

CKonfigurationDokument::CKonfigurationDokument(IRahmenUmgebung& umgebung) : m_umgebung(umgebung) {}

// The screen closing closes the program's configuration, as it opened it.
CKonfigurationDokument::~CKonfigurationDokument()
{
    // The configuration belongs to the program, so it is handed back and not deleted; after a
    // failed opening there is nothing to hand back.
    if (CProgramm* p = m_umgebung.Programm(); p && m_pDoc)
        p->SchliesseKonfiguration(m_pDoc);
}

bool CKonfigurationDokument::Oeffne(const std::filesystem::path* pPfad)
{
    // No program counts as a failed opening. Questions raised during the call arrive before m_pDoc
    // is set, so the answering methods use only m_umgebung.
    CProgramm* p = m_umgebung.Programm();
    m_pDoc = p ? p->OeffneKonfiguration(*this, pPfad) : nullptr;
    return m_pDoc != nullptr;
}

bool CKonfigurationDokument::OnNewDocument()
{
    if (!Oeffne(nullptr))
        return false;
    // No path was given, so the title path comes from the configuration that was opened.
    SetPathName(m_pDoc->GetPathName().string());
    return true;
}

bool CKonfigurationDokument::OnOpenDocument(const std::string& strPfad)
{
    const std::filesystem::path pfad(strPfad);
    if (!Oeffne(&pfad))
        return false;
    SetPathName(strPfad);
    return true;
}

bool CKonfigurationDokument::Speichere()
{
    return m_pDoc && m_pDoc->OnSaveDocument(m_pDoc->GetPathName());
}

bool CKonfigurationDokument::FrageJaNein(int nTextNr)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Kerv"), Qt8(m_umgebung.Text(nTextNr)),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    // Enter therefore answers No, and any result other than Yes counts as refusal.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void CKonfigurationDokument::ZeigeHinweis(int nTextNr)
{
    m_umgebung.Meldungen().Meldung(m_umgebung.Text(nTextNr), IMeldungen::ESymbol::Ausrufezeichen);
}

void CKonfigurationDokument::BeendeAnwendung() { m_umgebung.BeendeProgramm(); }

void CKonfigurationDokument::ZeigeArchivFehler(const std::filesystem::path& pfad, bool bSpeichern,
                                               const std::string& grund)
{
    QString text = Qt8(m_umgebung.Text(bSpeichern ? IDS_DATEI_NICHT_GESPEICHERT : IDS_DATEI_NICHT_GELESEN));
    if (text.isEmpty())
        text = bSpeichern ? QStringLiteral("Die Datei %1 konnte nicht gespeichert werden.\n%2")
                          : QStringLiteral("Die Datei %1 konnte nicht gelesen werden.\n%2");
    // Path and reason are filled in by one arg call, so a percent sign with a digit in the path is
    // not taken for a placeholder.
    m_umgebung.Meldungen().Meldung(text.arg(QString::fromStdString(pfad.string()), Qt8(grund)).toStdString(),
                                   IMeldungen::ESymbol::Fehler);
}

void CKonfigurationDokument::ZeigeUnzulaessigeAnzahl(const std::string& strFeld, unsigned nWert,
                                                     unsigned nGenommen)
{
    QString text = Qt8(m_umgebung.Text(IDS_ANZAHL_UNZULAESSIG));
    if (text.isEmpty())
        text = QStringLiteral("Die Konfiguration enthält %1 = %2, zulässig sind höchstens 20.\n"
                              "Verwendet wird %3.");
    m_umgebung.Meldungen().Meldung(
        text.arg(Qt8(strFeld)).arg(nWert).arg(nGenommen).toStdString(), IMeldungen::ESymbol::Fehler);
}
