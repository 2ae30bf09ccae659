#pragma once
// What the worker threads report to the user-interface thread. Callable from any thread: the
// user interface queues each report as a typed event carrying its values.

// The screens a job state can be meant for.
enum class EZielFenster { MaschComTest, DiagnoseMain };

class IThreadMeldungen {
public:
    virtual ~IThreadMeldungen() = default;
    virtual void MaschComTestMeldung(int nWert) = 0;             // WM_MASCHCOMTEST_MELDUNG
    virtual void DiagnoseMeldung(int nDiagnoseNr) = 0;           // WM_DIAGNOSE_MELDUNG
    virtual void AuftragMeldung(int nZustand, EZielFenster ziel) = 0; // WM_AUFTRAG_MELDUNG
    // The machine link went down (false) or is back (true); once per change.
    virtual void VerbindungMeldung(bool /*bOffen*/) {}
};
