// guide_to_html SOURCE_DIR OUTPUT_DIR: renders every Markdown page of the user guide to HTML,
// links between pages pointing at the rendered pages.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextStream>
#include <cstdio>

namespace {

// Multiline mode lets the heading stand on any line, and the first match wins. A second-level
// heading does not match, because a space must follow the first hash sign.
QString titleOf(const QString& markdown) {
    static const QRegularExpression heading("^# (.+)$", QRegularExpression::MultilineOption);
    const auto match = heading.match(markdown);
    return match.hasMatch() ? match.captured(1).trimmed() : QStringLiteral("Ferinax User Guide");
}

bool render(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    const QString markdown = QString::fromUtf8(in.readAll());
    QTextDocument document;
    document.setMarkdown(markdown);
    // The title has to be set before toHtml, which writes it into the head of the page.
    document.setMetaInformation(QTextDocument::DocumentTitle, titleOf(markdown));
    QString html = document.toHtml();
    // A link to another page of the guide leads to its rendered page.
    static const QRegularExpression pageLink(R"(href="([^":]+)\.md(#[^"]*)?")");
    // For example fit.md#limits becomes fit.html#limits, and without an anchor the second group is
    // simply empty. Targets containing a colon, such as web addresses, do not match and stay as
    // they are.
    html.replace(pageLink, R"(href="\1.html\2")");
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
    out.write(html.toUtf8());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Set before the application object exists, because the platform is chosen in its constructor.
    // QTextDocument works with fonts, which is why a GUI application is needed although no window
    // opens.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: guide_to_html SOURCE_DIR OUTPUT_DIR\n");
        return 2;
    }
    const QDir sources(QString::fromLocal8Bit(argv[1]));
    const QDir output(QString::fromLocal8Bit(argv[2]));
    if (!QDir().mkpath(output.path())) return 1;
    // Only the source directory itself is listed, not its subdirectories, and the pages are
    // handled in name order.
    const QStringList pages = sources.entryList({"*.md"}, QDir::Files, QDir::Name);
    if (pages.isEmpty()) {
        std::fprintf(stderr, "guide_to_html: no pages in %s\n", argv[1]);
        return 1;
    }
    for (const QString& page : pages) {
        // Dropping the three characters of .md gives the same file names that render writes into
        // the links: intro.md becomes intro.html.
        const QString html = page.chopped(3) + ".html";
        if (!render(sources.filePath(page), output.filePath(html))) {
            std::fprintf(stderr, "guide_to_html: cannot render %s\n", qPrintable(page));
            return 1;
        }
    }
    return 0;
}
