#include "Platform/World/GameWindow.h"

#include "Platform/Core/Strings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QScreen>

namespace {

constexpr QSize SmallestSize{640, 360};
constexpr QSize LargestSize{16384, 16384};

bool IsCovered(const QWidget& Widget)
{
    return std::ranges::any_of(Widget.children(), [&](const QObject* Object) {
        const auto* Child = qobject_cast<const QWidget*>(Object);
        if (!Child || Child->isHidden() || Child->isWindow() || !Child->geometry().contains(Widget.rect()))
            return false;
        return Child->testAttribute(Qt::WA_OpaquePaintEvent) || Child->autoFillBackground() || IsCovered(*Child);
    });
}

} // namespace

GameWindow::GameWindow()
{
    setWindowTitle(QApplication::applicationName());
    setMinimumSize(SmallestSize);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GameWindow::ApplyResolution(QSize Size, EWindowMode Mode)
{
    for (const QString& Argument : QApplication::arguments()) {
        const QString Option = Strings::ToLowerAscii(Argument.section(u'=', 0, 0));
        const int Number = Strings::LeadingInteger(Argument.section(u'=', 1));
        if (Option == "-resx")
            Size.setWidth(Number);
        else if (Option == "-resy")
            Size.setHeight(Number);
        else if (Option == "-windowed")
            Mode = EWindowMode::Windowed;
        else if (Option == "-fullscreen")
            Mode = EWindowMode::WindowedFullscreen;
    }
    // A size kept from a larger screen, or from a window that grew beyond this one, would open with its bottom out of
    // reach.
    resize(Size.boundedTo(LargestSize).boundedTo(GetScreenRoom()));
    setWindowState(Mode == EWindowMode::Windowed ? Qt::WindowNoState : Qt::WindowFullScreen);
}

void GameWindow::SetSmallestContentSize(QSize Size)
{
    setMinimumSize(SmallestSize.expandedTo(Size).boundedTo(GetScreenRoom()));
}

QSize GameWindow::GetScreenRoom() const
{
    const QScreen* Screen = screen();
    return Screen ? Screen->availableGeometry().size() : LargestSize;
}

void GameWindow::AddOverlay(QWidget* Widget, int ZOrder)
{
    std::erase_if(Overlays, [&](const Overlay& Each) { return !Each.Widget || Each.Widget == Widget; });
    Overlays.insert(std::ranges::upper_bound(Overlays, ZOrder, {}, &Overlay::ZOrder), {Widget, ZOrder});
    Widget->setParent(this);
    Widget->setGeometry(rect());
    Widget->show();
    for (const Overlay& Each : Overlays)
        Each.Widget->raise();
}

bool GameWindow::IsViewportInSight() const
{
    return isVisible() && !isMinimized() && !IsCovered(*this);
}

void GameWindow::paintEvent(QPaintEvent* /*Event*/)
{
    QPainter Painter(this);
    OnPaint.ExecuteIfBound(Painter);
}

void GameWindow::resizeEvent(QResizeEvent* /*Event*/)
{
    for (const Overlay& Each : Overlays)
        if (Each.Widget)
            Each.Widget->setGeometry(rect());
    OnResized.Broadcast();
}

// Tab moves the focus only between the fields of a form. In the viewport, and in a box that takes the focus by click
// alone, it is a key like any other.
bool GameWindow::focusNextPrevChild(bool bNext)
{
    const QWidget* Focused = focusWidget();
    const bool bInForm = Focused && Focused != this && (Focused->focusPolicy() & Qt::TabFocus) != 0;
    return bInForm && QWidget::focusNextPrevChild(bNext);
}

void GameWindow::closeEvent(QCloseEvent* Event)
{
    // The window goes only with the engine, between frames.
    Event->ignore();
    OnCloseRequested.ExecuteIfBound();
}
