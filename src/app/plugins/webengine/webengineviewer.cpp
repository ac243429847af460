// The web-engine view behind HtmlViewer, built as a plug-in of its own so that
// the program loads the engine only when a web view is first wanted.
#include "desktop/htmlviewer.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtPlugin>

namespace {

class WebEngineViewer : public QWebEngineView, public HtmlViewer
{
public:
    explicit WebEngineViewer(QWidget *parent)
        : QWebEngineView(parent)
    {
        // A failed load is the window's to answer, not the engine's error page.
        settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        connect(page(), &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
            if (!m_loadFinished)
                return;
            if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
                m_loadFinished(info.url(), true);
            else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
                m_loadFinished(info.url(), false);
        });
    }

    QWidget *widget() override { return this; }
    bool loadsRemotePages() const override { return true; }

    void ExecuteJavaScript(const QString &script, ScriptResult result) override
    {
        if (result)
            page()->runJavaScript(script, [result](const QVariant &value) { result(value); });
        else
            page()->runJavaScript(script);
    }

    void addDocumentScript(const QString &script) override
    {
        QWebEngineScript s;
        s.setName(QStringLiteral("quorlex-%1").arg(++m_scripts));
        s.setSourceCode(script);
        s.setInjectionPoint(QWebEngineScript::DocumentCreation);
        s.setWorldId(QWebEngineScript::MainWorld);
        s.setRunsOnSubFrames(false);
        page()->scripts().insert(s);
    }

    void LoadURL(const QUrl &url) override { load(url); }
    void LoadPage(const QString &html, const QUrl &baseUrl) override { setHtml(html, baseUrl); }
    QUrl url() const override { return QWebEngineView::url(); }
    void setLoadFinished(LoadFinished handler) override { m_loadFinished = std::move(handler); }

private:
    LoadFinished m_loadFinished;
    int m_scripts = 0;
};

} // namespace

class WebEngineViewerPlugin : public QObject, public HtmlViewerFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuorlexHtmlViewerFactory_iid)
    Q_INTERFACES(HtmlViewerFactory)

public:
    // The program asks for a viewer only where the engine's sandbox can run.
    HtmlViewer *createHtmlViewer(QWidget *parent) override { return new WebEngineViewer(parent); }
};

#include "webengineviewer.moc"
