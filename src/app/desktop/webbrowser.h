// Opens an address in the user's own web browser. Tests install a recording
// stand-in so that no browser is started.
#pragma once

class QUrl;

class WebBrowser
{
public:
    virtual ~WebBrowser() = default;
    virtual void open(const QUrl &url) = 0;

    static WebBrowser &current();
    static void setCurrent(WebBrowser *browser); // nullptr: the desktop's own
};

// The browser the desktop names for web addresses.
class DesktopWebBrowser : public WebBrowser
{
public:
    void open(const QUrl &url) override;
};
