#include "desktop/webbrowser.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
WebBrowser *installed = nullptr;
}

WebBrowser &WebBrowser::current()
{
    static DesktopWebBrowser desktop;
    return installed ? *installed : desktop;
}

void WebBrowser::setCurrent(WebBrowser *browser)
{
    installed = browser;
}

void DesktopWebBrowser::open(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}
