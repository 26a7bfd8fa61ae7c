#pragma once
// One line that may be longer than the room it has, such as a sentence in the status bar: its
// middle gives way to an ellipsis, so that both its start and its end (where a verdict stands)
// stay readable at any width. The whole line is its accessible name.

#include <QLabel>
#include <QString>

namespace velmoran {

class ElidedLabel final : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void SetFullText(const QString& text);
    const QString& FullText() const { return full_text_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Elide();

    QString full_text_;
};

} // namespace velmoran
