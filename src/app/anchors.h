#pragma once
// Keeps chosen edges of a control at a fixed distance from its parent's edges when the parent
// is resized, so memos and picture boxes grow with the window while their neighbours stay put.

#include <QObject>
#include <QRect>
#include <QSize>

#include <unordered_map>
#include <vector>

class QWidget;

namespace velmoran {

enum AnchorEdge { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };
inline constexpr int AnchorAll = AnchorLeft | AnchorTop | AnchorRight | AnchorBottom;

class Anchors : public QObject {
public:
    explicit Anchors(QObject* parent) : QObject(parent) {}

    // design_parent is the parent's client size the control's geometry was designed for.
    void Attach(QWidget* control, int edges, QSize design_parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Anchored {
        QWidget* control;
        int edges;
        QRect design;
        QSize design_parent;
    };
    void Place(const Anchored& anchored, QSize parent_size) const;

    std::unordered_map<QObject*, std::vector<Anchored>> by_parent_;
};

} // namespace velmoran
