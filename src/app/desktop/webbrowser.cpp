/*
 * Supplies the real browser behind the seam: one function-local static DesktopWebBrowser that
 * hands each address to QDesktopServices.
 */
#include "desktop/webbrowser.h"

#include <QDesktopServices>
#include <QUrl>

template<>
WebBrowser &Seam<WebBrowser>::real()
{
    static DesktopWebBrowser desktop;
    return desktop;
}

void DesktopWebBrowser::open(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}
