/*
 * Hands out HTML viewers through one entry point. It uses a factory from the web-engine plug-in
 * when one of three folders near the executable holds a loadable one, and otherwise a text-browser
 * viewer. The plug-in search runs once, and its outcome, found or not, is kept for every later
 * call. The fallback viewer answers scripts with an empty value and reports every URL load as
 * failed, but it does show HTML handed to it directly.
 */
#include "platform/htmlviewers.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QTextBrowser>
#include <QTimer>

namespace {

// Given without prefix or suffix; QPluginLoader tries the platform's library naming around it.
constexpr auto kPluginName = "quorlexwebengine";

// Shows our own pages only; a web address counts as a failed load.
class TextBrowserViewer : public QTextBrowser, public HtmlViewer
{
public:
    explicit TextBrowserViewer(QWidget *parent)
        : QTextBrowser(parent)
    {
        setOpenExternalLinks(true);
        setContextMenuPolicy(Qt::NoContextMenu);
    }

    QWidget *widget() override { return this; }
    // There is no script engine here, but the callback still runs, at once, with an invalid
    // QVariant, so a caller waiting on it goes on.
    void ExecuteJavaScript(const QString &, ScriptResult result) override
    {
        if (result)
            result(QVariant());
    }
    void addDocumentScript(const QString &) override {}
    void LoadURL(const QUrl &url) override
    {
        m_url = url;
        // Asynchronous, as a real load would be.
        QTimer::singleShot(0, this, [this, url] {
            if (m_loadFinished)
                m_loadFinished(url, false);
        });
    }
    void LoadPage(const QString &html, const QUrl &baseUrl) override
    {
        m_url = baseUrl;
        setHtml(html);
        if (m_loadFinished)
            m_loadFinished(baseUrl, true);
    }
    QUrl url() const override { return m_url; }
    void setLoadFinished(LoadFinished handler) override { m_loadFinished = std::move(handler); }

private:
    QUrl m_url;
    LoadFinished m_loadFinished;
};

HtmlViewerFactory *engineFactory()
{
    // A function-local static: the search runs on the first call only, and a null result is kept
    // too, so a missing plug-in is not looked for again.
    static HtmlViewerFactory *factory = [] () -> HtmlViewerFactory * {
        // Beside the program, in a build folder beside the tests, or where an
        // installation puts its libraries.
        const QString base = QCoreApplication::applicationDirPath();
        const QStringList folders = {base + QStringLiteral("/plugins"), base + QStringLiteral("/../plugins"),
                                     base + QStringLiteral("/../lib/quorlex")};
        for (const QString &folder : folders) {
            QPluginLoader loader(QDir(folder).filePath(QLatin1String(kPluginName)));
            if (!loader.load())
                continue;
            if (auto *f = qobject_cast<HtmlViewerFactory *>(loader.instance()))
                return f;
            // The library loaded but is not a factory, so it is released and the next folder is
            // tried.
            loader.unload();
        }
        return nullptr;
    }();
    return factory;
}

} // namespace

namespace HtmlViewers {

HtmlViewer *create(QWidget *parent)
{
    if (HtmlViewerFactory *factory = engineFactory())
        return factory->createHtmlViewer(parent);
    return new TextBrowserViewer(parent);
}

} // namespace HtmlViewers
