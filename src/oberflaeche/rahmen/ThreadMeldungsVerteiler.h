#pragma once
// Carries the worker threads' reports to the user-interface thread as queued events with their
// values, and hands them on there: diagnosis numbers to the program's alarm engine (and to an
// open diagnosis screen), the other reports to the screen they name.

#include "kern/fehler/ThreadMeldungen.h"

#include <QObject>

#include <functional>

class CThreadMeldungsVerteiler : public QObject, public IThreadMeldungen {
    Q_OBJECT
public:
    // diagnose takes each diagnosis number on the user-interface thread (CProgramm::DiagnoseMeldung).
    explicit CThreadMeldungsVerteiler(std::function<void(int)> diagnose, QObject* parent = nullptr);

    // From any thread.
    void MaschComTestMeldung(int nWert) override;
    void DiagnoseMeldung(int nDiagnoseNr) override;
    void AuftragMeldung(int nZustand, EZielFenster ziel) override;
    void VerbindungMeldung(bool bOffen) override;

signals:
    // On the user-interface thread; a screen that is not open misses them.
    void MaschComTest(int nWert);
    void Diagnose(int nDiagnoseNr);
    void Auftrag(int nZustand, int nZielFenster);
    void Verbindung(bool bOffen);

protected:
    bool event(QEvent* e) override;

private:
    std::function<void(int)> m_diagnose;
};
