#include "picture_work_bar.h"

#include "picture_stage.h"
#include "picture_work.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

namespace velmoran {
namespace {

constexpr int kRefreshMs = 50;
constexpr int kBarSteps = 1000;

} // namespace

PictureWorkBar::PictureWorkBar(PictureWork& work, QWidget* parent)
    : QWidget(parent),
      work_(work),
      stage_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("PictureWorkBar"));
    // It lies over the status bar: its own background keeps the status line from showing through.
    setAutoFillBackground(true);
    cancel_->setObjectName(QStringLiteral("PictureWorkCancel"));
    // Escape presses Cancel from anywhere in the window while it shows, as the key does in
    // dialogs: the button lies at the far end of the window's tab order. At once, unlike a
    // button's own shortcut, which shows the press for a moment first.
    new QShortcut(QKeySequence(Qt::Key_Escape), cancel_, cancel_, &QPushButton::click);
    bar_->setRange(0, kBarSteps);
    bar_->setTextVisible(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 0, 0, 0); // the stage text clear of the window's edge
    // The bar keeps the height it is given, the status bar's; its parts fit into it rather than
    // pushing it past the window's edge.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(stage_);
    layout->addWidget(bar_, 1);
    layout->addWidget(cancel_);
    hide();

    show_timer_.setSingleShot(true);
    show_timer_.setInterval(kShowAfterMs);
    refresh_timer_.setInterval(kRefreshMs);
    connect(&show_timer_, &QTimer::timeout, this, [this] {
        Refresh();
        show();
        refresh_timer_.start();
    });
    connect(&refresh_timer_, &QTimer::timeout, this, &PictureWorkBar::Refresh);
    connect(cancel_, &QPushButton::clicked, &work_, &PictureWork::Cancel);
    connect(&work_, &PictureWork::Started, this, &PictureWorkBar::Begin);
    connect(&work_, &PictureWork::Finished, this, &PictureWorkBar::End);
}

void PictureWorkBar::Begin()
{
    cancel_->setEnabled(true);
    show_timer_.start();
}

void PictureWorkBar::Refresh()
{
    const WorkProgress* progress = work_.Progress();
    if (progress == nullptr)
        return;
    stage_->setText(PictureStageText(static_cast<PictureStage>(progress->Stage())));
    bar_->setValue(static_cast<int>(progress->Fraction() * kBarSteps));
    // A press is answered at the work's next safe point; one press is enough.
    cancel_->setEnabled(!progress->Cancelled());
}

void PictureWorkBar::End()
{
    show_timer_.stop();
    refresh_timer_.stop();
    hide();
}

} // namespace velmoran
