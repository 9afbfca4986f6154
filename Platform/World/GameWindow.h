#pragma once

#include "Platform/Core/Delegate.h"

#include <QWidget>

enum class EWindowMode { Windowed, WindowedFullscreen };

// The application's one window. The viewport fills it and the interface lies on top as its children, so a pointer
// event that no widget takes ends up in the viewport.
class GameWindow : public QWidget {
public:
    GameWindow();

    // "-ResX=", "-ResY=", "-Windowed" and "-FullScreen" on the command line win over the arguments.
    void ApplyResolution(QSize Size, EWindowMode Mode);

    // The window goes no smaller than this, nor than a size below which nothing can be shown, and no larger than the
    // room of its screen.
    void SetSmallestContentSize(QSize Size);

    // The window owns the widget and keeps it as large as itself, above those of a lower or equal order.
    void AddOverlay(QWidget* Widget, int ZOrder = 0);

    // False while the window is hidden or minimised, or filled by a widget that has Qt::WA_OpaquePaintEvent or fills
    // its own background.
    bool IsViewportInSight() const;

    // Paints what lies behind the widgets.
    Delegate<void(QPainter&)> OnPaint;
    MulticastDelegate<> OnResized;
    Delegate<void()> OnCloseRequested;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    bool focusNextPrevChild(bool bNext) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    // The part of the screen that a window may take, without the panels of the desktop.
    QSize GetScreenRoom() const;

    struct Overlay {
        QPointer<QWidget> Widget;
        int ZOrder = 0;
    };

    std::vector<Overlay> Overlays;
};
