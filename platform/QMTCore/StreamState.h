#pragma once
// The fail state shared by the binary streams: set by the first failure and kept from then on.

class CStreamState
{
public:
    bool good() const { return !m_failed; }
    bool fail() const { return m_failed; }
    explicit operator bool() const { return !m_failed; }
    bool operator!() const { return m_failed; }
    // Marks the stream failed: a reader that finds an implausible value stops the readers after it,
    // and a writer that gives up makes sure nothing is committed.
    void setFailed() { m_failed = true; }

protected:
    explicit CStreamState(bool failed) : m_failed(failed) {}
    bool m_failed;
};
