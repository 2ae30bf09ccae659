#pragma once
// Base of every screen's document: its path name and the operations its template calls.

#include <QObject>

#include <string>

class CBildschirmDoc : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A new document, or one loaded from a file; false when it cannot be created or loaded.
    virtual bool OnNewDocument() { return true; }
    virtual bool OnOpenDocument(const std::string& strPfad);
    // Asked before the program closes; false keeps it open.
    virtual bool SaveModified() { return true; }

    const std::string& GetPathName() const { return m_strPfad; }
    void SetPathName(std::string strPfad) { m_strPfad = std::move(strPfad); }

private:
    std::string m_strPfad;
};
