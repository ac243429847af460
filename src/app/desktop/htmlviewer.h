// An embedded web view, as the change-log window needs it: load an address or
// a page of our own, run a script in the document shown, run a script in
// every document as it is created, and hear when a load ends.
//
// The web engine is large and slow to start, so its view lives in a plug-in
// that is loaded the first time a viewer is asked for (HtmlViewers::create).
// This header is all the plug-in shares with the program: it holds no code
// that needs linking.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class QWidget;

class HtmlViewer
{
public:
    // ok is false when the page could not be had: no network, a name or
    // certificate failure, or an error answer from the server.
    using LoadFinished = std::function<void(const QUrl &url, bool ok)>;
    using ScriptResult = std::function<void(const QVariant &result)>;

    virtual ~HtmlViewer() = default;

    // The viewer's widget; its parent owns it, and the viewer goes with it.
    virtual QWidget *widget() = 0;
    // Whether LoadURL can bring a page from the network; a viewer that
    // cannot shows only pages handed to LoadPage.
    virtual bool loadsRemotePages() const = 0;

    virtual void ExecuteJavaScript(const QString &script, ScriptResult result = {}) = 0;
    // Runs in each document loaded from now on, before the page's own scripts.
    virtual void addDocumentScript(const QString &script) = 0;
    virtual void LoadURL(const QUrl &url) = 0;
    virtual void LoadPage(const QString &html, const QUrl &baseUrl) = 0;
    virtual QUrl url() const = 0;
    virtual void setLoadFinished(LoadFinished handler) = 0;
};

class HtmlViewerFactory
{
public:
    virtual ~HtmlViewerFactory() = default;
    virtual HtmlViewer *createHtmlViewer(QWidget *parent) = 0;
};

#define QuorlexHtmlViewerFactory_iid "app.quorlex.HtmlViewerFactory/1.1"
Q_DECLARE_INTERFACE(HtmlViewerFactory, QuorlexHtmlViewerFactory_iid)
