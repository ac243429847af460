// Turns CHANGELOG.md into the small HTML page that the change-log window shows
// when the web page cannot be had. It knows the part of Markdown that a
// keep-a-changelog file uses: headings, bulleted items (with continuation
// lines), paragraphs, links, inline code and bold text.
//
// Usage: changelog2html CHANGELOG.md OUT.html
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace {

// Escaping comes first, so any markup in the text shows literally and only the tags added below
// are real. Links must come before code and bold. In "[`x`](u)", the link becomes `<a href="u">`
// and the backticks inside its label then turn into code.
QString inlineMarkup(const QString &text)
{
    QString html = text.toHtmlEscaped();
    // A link target may not contain whitespace or ')'. "[a](b c)" stays as plain text.
    static const QRegularExpression link(QStringLiteral("\\[([^\\]]+)\\]\\(([^)\\s]+)\\)"));
    static const QRegularExpression code(QStringLiteral("`([^`]+)`"));
    static const QRegularExpression bold(QStringLiteral("\\*\\*([^*]+)\\*\\*"));
    html.replace(link, QStringLiteral("<a href=\"\\2\">\\1</a>"));
    html.replace(code, QStringLiteral("<code>\\1</code>"));
    html.replace(bold, QStringLiteral("<strong>\\1</strong>"));
    return html;
}

// "[2.8.0] - 2026-12-13" reads as "2.8.0 - 2026-12-13" without its link.
QString headingText(const QString &text)
{
    // The lookahead leaves a real link such as "[x](url)" for inlineMarkup to handle. Only a bare
    // bracket pair at the start is unwrapped.
    static const QRegularExpression bracketed(QStringLiteral("^\\[([^\\]]+)\\](?!\\()"));
    QString plain = text;
    plain.replace(bracketed, QStringLiteral("\\1"));
    return inlineMarkup(plain);
}

QString convert(const QString &markdown)
{
    QStringList body;
    QString paragraph;
    QString item;
    bool inList = false;
    // Link reference definitions such as "[2.8.0]: url" are dropped and produce no output.
    static const QRegularExpression reference(QStringLiteral("^\\[[^\\]]+\\]:\\s"));

    // The three lambdas share the item, list and paragraph state. Closing a list always flushes
    // its last item first.
    auto flushItem = [&] {
        if (!item.isEmpty())
            body << QStringLiteral("<li>") + inlineMarkup(item) + QStringLiteral("</li>");
        item.clear();
    };
    auto closeList = [&] {
        flushItem();
        if (inList)
            body << QStringLiteral("</ul>");
        inList = false;
    };
    auto flushParagraph = [&] {
        if (!paragraph.isEmpty())
            body << QStringLiteral("<p>") + inlineMarkup(paragraph) + QStringLiteral("</p>");
        paragraph.clear();
    };

    for (const QString &raw : markdown.split(QLatin1Char('\n'))) {
        // Trimming ignores indentation. Indented continuation lines join their item, and nested
        // bullets become flat siblings.
        const QString line = raw.trimmed();
        // A blank line ends both a paragraph and a list.
        if (line.isEmpty()) {
            flushParagraph();
            closeList();
            continue;
        }
        if (reference.match(line).hasMatch())
            continue;
        int level = 0;
        while (level < line.size() && line.at(level) == QLatin1Char('#'))
            ++level;
        // A heading needs one to six '#' followed by a space. "### Added" becomes <h3>Added</h3>,
        // while "#Added" or seven '#' fall through as text.
        if (level > 0 && level <= 6 && line.size() > level && line.at(level) == QLatin1Char(' ')) {
            flushParagraph();
            closeList();
            body << QStringLiteral("<h%1>%2</h%1>").arg(level).arg(headingText(line.mid(level + 1).trimmed()));
            continue;
        }
        // A new bullet ends the previous item but keeps the same list open.
        if (line.startsWith(QLatin1String("- ")) || line.startsWith(QLatin1String("* "))) {
            flushParagraph();
            flushItem();
            if (!inList)
                body << QStringLiteral("<ul>");
            inList = true;
            item = line.mid(2).trimmed();
            continue;
        }
        // Inside a list, any other line continues the current item after a space, whether or not
        // it is indented.
        if (inList) {
            item += QLatin1Char(' ') + line;
            continue;
        }
        paragraph += paragraph.isEmpty() ? line : QLatin1Char(' ') + line;
    }
    // Final flush so that a paragraph or list running to the end of the file is closed.
    flushParagraph();
    closeList();

    return QStringLiteral(
               "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
               "<meta name=\"color-scheme\" content=\"light dark\">\n<title>Quorlex Change Log</title>\n"
               "<style>body{font-family:sans-serif;font-size:13px;margin:16px 20px;line-height:1.4}"
               "h1{font-size:20px}h2{font-size:16px;margin-top:24px;border-bottom:1px solid rgba(136,136,136,0.27)}"
               "h3{font-size:14px;margin-bottom:4px}ul{margin-top:4px;padding-left:20px}"
               "code{font-size:12px}</style>\n</head><body>\n")
        + body.join(QLatin1Char('\n')) + QStringLiteral("\n</body></html>\n");
}

} // namespace

int main(int argc, char *argv[])
{
    // Exit code 2 means wrong usage; 1 means the file could not be read or written.
    if (argc != 3) {
        QTextStream(stderr) << "usage: changelog2html CHANGELOG.md OUT.html\n";
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "changelog2html: cannot read " << in.fileName() << '\n';
        return 1;
    }
    // Reads the input as UTF-8 and writes the output as UTF-8, matching the page's meta charset.
    const QByteArray html = convert(QString::fromUtf8(in.readAll())).toUtf8();
    QFile out(QString::fromLocal8Bit(argv[2]));
    // A short write counts as a failure, as a failed open does.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(html) != html.size()) {
        QTextStream(stderr) << "changelog2html: cannot write " << out.fileName() << '\n';
        return 1;
    }
    return 0;
}
