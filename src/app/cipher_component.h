#pragma once
// One of the window's three cipher components. The window owns it for its whole life; the
// cipher wipes its key when it is rekeyed or destroyed.

#include "block_cipher_128.h"

#include <QObject>

#include <memory>

namespace velmoran {

class CipherComponent : public QObject {
    Q_OBJECT
public:
    template <class ConcreteCipher>
    CipherComponent(std::unique_ptr<ConcreteCipher> cipher, QObject* owner)
        : QObject(owner), cipher_(cipher.get()), owned_(std::move(cipher))
    {
        cipher_->SetCipherMode(TCipherMode::cmCFBblock);
    }

    TBlockCipher128& Cipher() const { return *cipher_; }

private:
    TBlockCipher128* cipher_;
    std::unique_ptr<TCipher> owned_; // ciphers are destroyed through the root of their family
};

} // namespace velmoran
