#pragma once
// Shows a picture at its own size without converting it: a 50-megapixel photo is painted
// straight from the image the program works on, only the part that is exposed.

#include <QImage>
#include <QWidget>

namespace velmoran {

class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr) : QWidget(parent) {}

    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    QSize sizeHint() const override { return picture_.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

} // namespace velmoran
