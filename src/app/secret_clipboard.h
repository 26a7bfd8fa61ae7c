#pragma once
// A secret (the password, or a state text with the common phrase) put on the system clipboard
// for a while. It is marked so that clipboard managers leave it out of their history, and taken
// off again after a delay and when the program ends, but only while the clipboard still holds
// it: whatever the user copied since stays.

#include <QString>
#include <QTimer>

#include <chrono>

namespace velmoran {

inline constexpr std::chrono::milliseconds kSecretClipboardDelay = std::chrono::seconds(30);

class SecretClipboard {
public:
    explicit SecretClipboard(std::chrono::milliseconds clear_delay = kSecretClipboardDelay);
    ~SecretClipboard();
    SecretClipboard(const SecretClipboard&) = delete;
    SecretClipboard& operator=(const SecretClipboard&) = delete;

    // Puts text on the clipboard and starts the delay afresh. A secret copied before is no
    // longer on the clipboard then, so only this one is watched.
    void Copy(const QString& text);
    // Takes the copied secret off the clipboard if it is still there, and forgets it.
    void Clear();

    void SetClearDelay(std::chrono::milliseconds delay) { timer_.setInterval(delay); }

private:
    QString copied_;
    QTimer timer_;
};

} // namespace velmoran
