/*
 * Moves reports between threads through Qt's event queue. Each report function packs its values
 * into an event and posts it to this object; event() later unpacks it on the thread this object
 * lives in and emits the matching signal. That thread needs a running event loop, or the reports
 * stay queued.
 */
#include "oberflaeche/rahmen/ThreadMeldungsVerteiler.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

enum class EArt { MaschComTest, Diagnose, Auftrag, Verbindung };

class CThreadMeldungEvent final : public QEvent {
public:
    static QEvent::Type Typ()
    {
        // Registered once; later calls return the same number, which event() compares against.
        static const auto typ = static_cast<QEvent::Type>(QEvent::registerEventType());
        return typ;
    }
    CThreadMeldungEvent(EArt art, int nWert, EZielFenster ziel)
        : QEvent(Typ()), m_art(art), m_nWert(nWert), m_ziel(ziel) {}

    const EArt m_art;
    const int m_nWert;
    const EZielFenster m_ziel;
};

} // namespace

CThreadMeldungsVerteiler::CThreadMeldungsVerteiler(std::function<void(int)> diagnose, QObject* parent)
    : QObject(parent), m_diagnose(std::move(diagnose))
{
    CThreadMeldungEvent::Typ(); // registered on this thread before any worker posts
}

void CThreadMeldungsVerteiler::MaschComTestMeldung(int nWert)
{
    // The queue takes ownership of the event and deletes it after delivery. The empty target is
    // never read, as event() uses it only for Auftrag.
    QCoreApplication::postEvent(this, new CThreadMeldungEvent(EArt::MaschComTest, nWert, {}));
}

void CThreadMeldungsVerteiler::DiagnoseMeldung(int nDiagnoseNr)
{
    QCoreApplication::postEvent(this, new CThreadMeldungEvent(EArt::Diagnose, nDiagnoseNr, {}));
}

void CThreadMeldungsVerteiler::AuftragMeldung(int nZustand, EZielFenster ziel)
{
    QCoreApplication::postEvent(this, new CThreadMeldungEvent(EArt::Auftrag, nZustand, ziel));
}

void CThreadMeldungsVerteiler::VerbindungMeldung(bool bOffen)
{
    QCoreApplication::postEvent(this, new CThreadMeldungEvent(EArt::Verbindung, bOffen ? 1 : 0, {}));
}

bool CThreadMeldungsVerteiler::event(QEvent* e)
{
    // Everything else goes to the base class, or deferred deletion and queued calls to this object
    // would be lost.
    if (e->type() != CThreadMeldungEvent::Typ())
        return QObject::event(e);
    const auto* m = static_cast<const CThreadMeldungEvent*>(e);
    switch (m->m_art) {
    case EArt::MaschComTest:
        emit MaschComTest(m->m_nWert);
        break;
    case EArt::Diagnose:
        // Calling an empty std::function would throw. The callback runs before the signal goes
        // out.
        if (m_diagnose)
            m_diagnose(m->m_nWert);
        emit Diagnose(m->m_nWert);
        break;
    case EArt::Auftrag:
        emit Auftrag(m->m_nWert, static_cast<int>(m->m_ziel));
        break;
    case EArt::Verbindung:
        emit Verbindung(m->m_nWert != 0);
        break;
    }
    return true;
}
