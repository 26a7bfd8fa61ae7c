#pragma once
// Every message to the user: a modal box titled "Velmoran" whatever the window caption, no icon,
// one OK button. Message texts separate their lines with CR LF.

#include <QString>

#include <functional>

class QWidget;

namespace velmoran {

using MessagePresenter = std::function<void(QWidget* parent, const QString& text)>;

// The box as users see it.
void ShowModalMessage(QWidget* parent, const QString& text);

// A question titled "Velmoran" with Yes and No; true for Yes.
bool AskModalQuestion(QWidget* parent, const QString& question);

} // namespace velmoran
