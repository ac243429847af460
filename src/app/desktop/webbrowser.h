// Opens an address in the user's own web browser. Tests install a recording
// stand-in so that no browser is started.
#pragma once

#include "support/seam.h"

class QUrl;

class WebBrowser : public Seam<WebBrowser>
{
public:
    virtual ~WebBrowser() = default;
    virtual void open(const QUrl &url) = 0;
};

template<>
WebBrowser &Seam<WebBrowser>::real();

// The browser the desktop names for web addresses.
class DesktopWebBrowser : public WebBrowser
{
public:
    void open(const QUrl &url) override;
};
