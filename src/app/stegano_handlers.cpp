// Hiding a message in the opened picture and finding it again.

#include "velmoran_main_form.h"
#include "busy_cursor.h"
#include "memo_text.h"
#include "regional_settings.h"
#include "widgets/picture_view.h"
#include "wipe_on_exit.h"

#include "base64.h"
#include "key_block.h"
#include "naive_stegano.h"
#include "percentage_text.h"
#include "qimage_bitmap.h"
#include "random_x_stegano.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace velmoran {
namespace {

constexpr int kNaive = 0;
constexpr int kRandomX = 1;

QString Percentage(double percent)
{
    return QString::fromStdString(PercentageText(percent, Regional().decimal_separator));
}

} // namespace

void TVelmoranMainForm::ChooseStegoKey(StegoKeyBlock& key)
{
    if (UsePasswordCheckBox->isChecked()) {
        CalculatePassword();
        key = PasswordKey;
    } else {
        HashPhraseToKey(fallback_key_phrase_, key);
    }
}

std::unique_ptr<TStegano> TVelmoranMainForm::MakeStegoEngine(int algorithm, WorkingBitmap& bitmap,
                                                             const StegoKeyBlock& key)
{
    if (algorithm == kNaive)
        return std::make_unique<TNaiveStegano>(bitmap);
    auto engine = std::make_unique<TRandomXStegano>(bitmap, key.data());
    engine->ClearMarks();
    return engine;
}

void TVelmoranMainForm::SteganoInsertClick()
{
    std::string message;
    WipeOnExit wipe_message(message);
    std::uint8_t kind = MessageKind::Plaintext;
    if (UseEncryptedTextCheckBox->isChecked()) {
        kind = MessageKind::Encrypted;
        message = DecodeBase64(MemoBytes(EncryptedText));
    } else {
        message = MemoBytes(OpenText);
    }
    StegoKeyBlock key{};
    WipeOnExit wipe_key(key);
    ChooseStegoKey(key);

    const QImage& picture = OpenImage->Picture();
    if (picture.width() == 0 || picture.height() == 0) {
        ShowMessage(QStringLiteral("Please load an image first."));
        return;
    }
    std::optional<BusyCursor> busy(std::in_place);
    QImage copy = picture.copy();
    QImageBitmap bitmap(copy);
    const int algorithm = SteganoAlgorithmIndex();
    std::unique_ptr<TStegano> engine = MakeStegoEngine(algorithm, bitmap, key);
    if (message.empty()) {
        busy.reset();
        ShowMessage(QStringLiteral("Message is empty. There is nothing to insert into an image."));
        return;
    }
    const std::int64_t capacity = engine->Capacity();
    if (capacity == 0) {
        busy.reset();
        ShowMessage(QStringLiteral("Please load an image first."));
        return;
    }
    const auto length = static_cast<std::int64_t>(message.size());
    // The length field holds 24 bits: a longer message cannot be framed whatever the picture.
    if (length + 7 >= capacity || length > TStegano::MaxMessageLength) {
        busy.reset();
        ShowMessage(QStringLiteral("Message is too big to fit into an image."));
        return;
    }
    const std::int32_t used = engine->Insert(
        {reinterpret_cast<const std::uint8_t*>(message.data()), message.size()}, kind);
    if (algorithm == kRandomX)
        static_cast<TRandomXStegano&>(*engine).ClearMarks();
    engine.reset();
    OpenImage->SetPicture(copy);
    busy.reset();
    ShowMessage(QStringLiteral("Message has been succesfully inserted.\r\nMessage occupies ") +
                Percentage(used * 100.0 / static_cast<double>(capacity)) + QStringLiteral("% of an image."));
}

void TVelmoranMainForm::SteganoExtractButtonClick() { ExtractAndShow(false); }

void TVelmoranMainForm::ExtractAndShow(bool silent)
{
    const QImage& picture = OpenImage->Picture();
    if (picture.width() == 0 || picture.height() == 0) {
        if (!silent)
            ShowMessage(QStringLiteral("Please load an image first."));
        return;
    }
    ExtractedMessage found = TryExtract(kNaive);
    if (found.bytes.empty())
        found = TryExtract(kRandomX);
    WipeOnExit wipe_found(found.bytes);
    if (found.bytes.empty()) {
        if (!silent)
            ShowMessage(QStringLiteral("Image does not contain any message or a password is required."));
        return;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(found.bytes.data()), found.bytes.size());
    if (found.kind == MessageKind::Encrypted) {
        SetMemoBytes(EncryptedText, WrapLines(EncodeBase64(bytes), 80));
        MainNotebook->setCurrentWidget(EncryptionSheet);
    } else if (found.kind == MessageKind::Plaintext) {
        SetMemoBytes(OpenText, bytes);
        MainNotebook->setCurrentWidget(OpenTextSheet);
    }
}

ExtractedMessage TVelmoranMainForm::TryExtract(int algorithm)
{
    StegoKeyBlock key{};
    WipeOnExit wipe_key(key);
    if (algorithm == kRandomX)
        ChooseStegoKey(key);
    ExtractedMessage found;
    std::int64_t capacity = 0;
    {
        BusyCursor busy;
        // Finding only reads, so it reads the shown picture itself: a copy per attempt would
        // double the memory of a large photo.
        QImageReadView picture(OpenImage->Picture());
        std::unique_ptr<TStegano> engine = MakeStegoEngine(algorithm, picture, key);
        capacity = engine->Capacity();
        found = engine->Extract();
        if (algorithm == kRandomX)
            static_cast<TRandomXStegano&>(*engine).ClearMarks();
    }
    if (!found.bytes.empty()) {
        QString text = QStringLiteral("Secret message has been found.\r\n");
        if (found.kind == MessageKind::Plaintext)
            text += QStringLiteral("Plaintext");
        else if (found.kind == MessageKind::Encrypted)
            text += QStringLiteral("Encrypted");
        text += QStringLiteral(" message is %1 bytes long.\r\nMessage occupies ").arg(found.bytes.size()) +
                Percentage(static_cast<double>(found.bytes.size()) * 100.0 / static_cast<double>(capacity)) +
                QStringLiteral("% of an image.");
        ShowMessage(text);
    }
    return found;
}

} // namespace velmoran
