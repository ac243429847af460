#include "desktop/htmlviewers.h"

#include "desktop/htmlviewersandbox.h"
#include "desktop/webbrowser.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QPluginLoader>
#include <QTextBrowser>
#include <QTimer>

namespace {

constexpr auto kPluginName = "quorlexwebengine";

// Shows our own pages only; a web address counts as a failed load.
class TextBrowserViewer : public QTextBrowser, public HtmlViewer
{
public:
    explicit TextBrowserViewer(QWidget *parent)
        : QTextBrowser(parent)
    {
        // Links lead out of our own pages, to the user's browser.
        setOpenLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
            if (link.isRelative() && link.path().isEmpty())
                scrollToAnchor(link.fragment());
            else
                WebBrowser::current().open(link);
        });
        setContextMenuPolicy(Qt::NoContextMenu);
    }

    QWidget *widget() override { return this; }
    bool loadsRemotePages() const override { return false; }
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

QStringList &folderOverride()
{
    static QStringList folders;
    return folders;
}

struct Engine {
    QString file;
    HtmlViewerFactory *factory = nullptr;
};

// Looked for once: a plug-in stays loaded for the rest of the run.
const Engine &engine()
{
    static const Engine found = [] {
        // The engine describes its graphics set-up on standard error each
        // time it starts, some thirty lines meant for Qt's own developers;
        // QT_LOGGING_RULES still brings them back.
        QLoggingCategory::setFilterRules(
            QStringLiteral("qt.webenginecontext.debug=false\nqt.webenginecontext.info=false"));
        const QStringList folders = folderOverride().isEmpty()
            ? HtmlViewers::pluginFolders(QCoreApplication::applicationDirPath())
            : folderOverride();
        for (const QString &folder : folders) {
            QPluginLoader loader(QDir(folder).filePath(QLatin1String(kPluginName)));
            if (!loader.load())
                continue;
            if (auto *factory = qobject_cast<HtmlViewerFactory *>(loader.instance()))
                return Engine{loader.fileName(), factory};
            loader.unload();
        }
        return Engine{};
    }();
    return found;
}

} // namespace

namespace HtmlViewers {

QStringList pluginFolders(const QString &programFolder)
{
    return {QDir::cleanPath(programFolder + QLatin1Char('/') + QLatin1String(QUORLEX_PLUGIN_DIR)),
            programFolder + QStringLiteral("/plugins")};
}

void setPluginFolders(const QStringList &folders)
{
    folderOverride() = folders;
}

QString enginePlugin()
{
    return engine().file;
}

HtmlViewer *create(QWidget *parent)
{
    // Without its sandbox the engine would run pages from the web with the
    // program's rights; it is not even loaded then.
    if (HtmlViewerSandbox::unavailableBecause(HtmlViewerSandbox::current()).isEmpty()) {
        if (HtmlViewerFactory *factory = engine().factory)
            return factory->createHtmlViewer(parent);
    }
    return new TextBrowserViewer(parent);
}

} // namespace HtmlViewers
