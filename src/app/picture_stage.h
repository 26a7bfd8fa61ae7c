#pragma once
// The stages of long work on a picture, as the status bar names them.

#include <QString>

namespace velmoran {

enum class PictureStage { ReadingPicture, LookingForMessage, HidingMessage, ClearingHiddenBits, Saving };

inline QString PictureStageText(PictureStage stage)
{
    switch (stage) {
    case PictureStage::ReadingPicture:
        return QStringLiteral("Reading picture");
    case PictureStage::LookingForMessage:
        return QStringLiteral("Looking for a hidden message");
    case PictureStage::HidingMessage:
        return QStringLiteral("Hiding the message");
    case PictureStage::ClearingHiddenBits:
        return QStringLiteral("Clearing hidden bits");
    case PictureStage::Saving:
        return QStringLiteral("Saving");
    }
    return {};
}

} // namespace velmoran
