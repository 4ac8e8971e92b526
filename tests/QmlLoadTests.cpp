#include "tests/GuiTestSupport.h"

#include "theme/LocalOnlyNetwork.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A neutral value for each required property, so a file that expects its
// caller to fill them can be built on its own.
// Files whose required inputs include an object are only compiled: built on
// their own they would read a null where their caller always passes one.
QVariantMap requiredDefaults(const QString &source, bool *needsObject)
{
    *needsObject = false;
    static const QRegularExpression required(
        QStringLiteral(R"(^\s*required\s+property\s+([\w.<>]+)\s+(\w+))"),
        QRegularExpression::MultilineOption);
    QVariantMap values;
    for (auto it = required.globalMatch(source); it.hasNext();) {
        const auto match = it.next();
        const QString type = match.captured(1);
        const QString name = match.captured(2);
        if (type == QLatin1String("string") || type == QLatin1String("url"))
            values.insert(name, QString());
        else if (type == QLatin1String("int") || type == QLatin1String("real") || type == QLatin1String("double"))
            values.insert(name, 0);
        else if (type == QLatin1String("bool"))
            values.insert(name, false);
        else if (type == QLatin1String("color"))
            values.insert(name, QColor(Qt::black));
        else if (type == QLatin1String("date"))
            values.insert(name, QDateTime());
        else if (type.startsWith(QLatin1String("list")))
            values.insert(name, QVariantList());
        else {
            values.insert(name, QVariant::fromValue<QObject *>(nullptr));
            *needsObject = true;
        }
    }
    return values;
}

void checkWarnings(const QUrl &url, WarningCollector &warnings)
{
    const QStringList messages = warnings.take();
    EXPECT_TRUE(messages.isEmpty()) << url.toString().toStdString() << "\n"
                                    << messages.join(QLatin1Char('\n')).toStdString();
}

// One engine and one window serve every file: a file's objects are gone
// before the next is built, and an engine or a window per file would spend
// most of the test setting them up again.
void buildAndDraw(QQmlEngine &engine, QQuickWindow &window, const QUrl &url)
{
    QFile file(QStringLiteral(":") + url.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << url.toString().toStdString();
    const QString source = QString::fromUtf8(file.readAll());

    WarningCollector warnings;
    {
        // QQmlComponent refuses a singleton's own file; it is built through
        // its type name instead, which surfaces its warnings just the same.
        QQmlComponent component(&engine);
        std::unique_ptr<QObject> singletonProbe;
        if (source.contains(QLatin1String("pragma Singleton"))) {
            const QString type = url.fileName().section(QLatin1Char('.'), 0, 0);
            // The module is the folder under the import root: Velmora, or
            // the control style's VelmoraStyle.
            const QString module = url.path().section(QLatin1Char('/'), 3, 3);
            component.setData(QStringLiteral("import QtQuick\nimport %1\n"
                                             "QtObject { property var probe: %2 }")
                                  .arg(module, type).toUtf8(), QUrl());
        } else {
            component.loadUrl(url);
        }
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        if (source.contains(QLatin1String("pragma Singleton")))
            singletonProbe.reset(component.create());

        bool needsObject = false;
        const QVariantMap initial = requiredDefaults(source, &needsObject);
        if (!source.contains(QLatin1String("pragma Singleton")) && !needsObject) {
            std::unique_ptr<QObject> object(component.createWithInitialProperties(initial, engine.rootContext()));
            ASSERT_TRUE(object) << component.errorString().toStdString();
            if (auto *item = qobject_cast<QQuickItem *>(object.get())) {
                item->setParentItem(window.contentItem());
                if (item->width() <= 0 || item->height() <= 0)
                    item->setSize(window.size());
            } else if (object->metaObject()->indexOfProperty("parent") >= 0
                       && !qobject_cast<QWindow *>(object.get())) {
                QQmlProperty::write(object.get(), QStringLiteral("parent"),
                                    QVariant::fromValue(window.contentItem()));
            }
            // A frame, and the events it set off.
            (void)waitForFrame(&window);
            QCoreApplication::processEvents();
        }
    }
    // What the file left to be deleted goes now, and warns under its name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    checkWarnings(url, warnings);
}

// Each file must compile, build with neutral inputs, draw a frame and go away
// again without a single warning: unresolved names, bad bindings, missing
// imports and failed effects all surface as warnings.
TEST(QmlModuleTest, EveryFileBuildsAndDrawsWithoutWarnings)
{
    const auto files = moduleQmlFiles();
    ASSERT_FALSE(files.isEmpty());
    QQmlEngine engine;
    prepareEngine(engine);
    QQuickWindow window;
    window.resize(1200, 760);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kPatientMs));
    for (const QUrl &url : files) {
        SCOPED_TRACE(url.toString().toStdString());
        buildAndDraw(engine, window, url);
    }
    EXPECT_TRUE(files.contains(QUrl(QStringLiteral("qrc:/qt/qml/Velmora/app/ContentView.qml"))));
    EXPECT_TRUE(files.contains(QUrl(QStringLiteral("qrc:/qt/qml/Velmora/app/SidebarView.qml"))));
}

} // namespace

// A file that imports one of Qt's own styles by name (Basic, Fusion,
// Material...) draws its controls in that style, bypassing the Velmora style
// that the window selects: the page then shows the toolkit's light default
// controls without a focus ring. Files import QtQuick.Controls and nothing
// more specific.
TEST(QmlModuleTest, NoFileBypassesTheControlStyle)
{
    static const QRegularExpression namedStyle(
        QStringLiteral(R"(^\s*import\s+QtQuick\.Controls\.(Basic|Fusion|Material|Universal|Imagine)\b)"),
        QRegularExpression::MultilineOption);
    for (const QUrl &url : moduleQmlFiles()) {
        QFile file(QStringLiteral(":") + url.path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << url.toString().toStdString();
        const QString source = QString::fromUtf8(file.readAll());
        EXPECT_FALSE(namedStyle.match(source).hasMatch())
            << url.toString().toStdString() << " imports a named control style; import QtQuick.Controls";
    }
}

namespace {

// The text of a block at its own level: nested objects and comments taken
// out, strings kept.
QString ownLevel(const QString &source, qsizetype open)
{
    QString own;
    int depth = 1;
    QChar quote;
    for (qsizetype i = open + 1; i < source.size() && depth > 0; ++i) {
        const QChar c = source.at(i);
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('/') && source.mid(i, 2) == QLatin1String("//")) {
            i = source.indexOf(QLatin1Char('\n'), i);
            if (i < 0)
                break;
        } else if (c == QLatin1Char('{')) {
            ++depth;
        } else if (c == QLatin1Char('}')) {
            --depth;
        }
        if (depth == 1)
            own += c;
    }
    return own;
}

} // namespace

// A Text reads anything that looks like markup as markup (AutoText): a goal
// titled "<b>Run</b>" would turn bold and an <img> in a link title would load
// from the network. Every Text and TextEdit says PlainText, the control
// style's Label does so for every label, and no file asks for another format.
TEST(QmlModuleTest, EveryTextIsShownAsPlainText)
{
    static const QRegularExpression textBlock(QStringLiteral(R"((?<![\w.])(Text|TextEdit)\s*\{)"));
    static const QRegularExpression plain(QStringLiteral(R"((^|[\s;])textFormat\s*:\s*(Text|TextEdit)\.PlainText\b)"));
    static const QRegularExpression anyFormat(QStringLiteral(R"(\btextFormat\s*:\s*([\w.]+))"));
    int blocks = 0;
    for (const QUrl &url : moduleQmlFiles()) {
        QFile file(QStringLiteral(":") + url.path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << url.toString().toStdString();
        const QString source = QString::fromUtf8(file.readAll());
        for (auto it = anyFormat.globalMatch(source); it.hasNext();) {
            const QString format = it.next().captured(1);
            EXPECT_TRUE(format == QLatin1String("Text.PlainText") || format == QLatin1String("TextEdit.PlainText"))
                << url.toString().toStdString() << " shows text as " << format.toStdString();
        }
        for (auto it = textBlock.globalMatch(source); it.hasNext();) {
            const auto match = it.next();
            const qsizetype lineStart = source.lastIndexOf(QLatin1Char('\n'), match.capturedStart()) + 1;
            if (source.mid(lineStart, match.capturedStart() - lineStart).contains(QLatin1String("//")))
                continue;
            ++blocks;
            const int line = int(source.left(match.capturedStart()).count(QLatin1Char('\n'))) + 1;
            EXPECT_TRUE(plain.match(ownLevel(source, match.capturedEnd() - 1)).hasMatch())
                << url.toString().toStdString() << ":" << line << " " << match.captured(1).toStdString()
                << " without textFormat: Text.PlainText";
        }
    }
    EXPECT_GT(blocks, 100);

    QFile label(QStringLiteral(":/qt/qml/VelmoraStyle/Label.qml"));
    ASSERT_TRUE(label.open(QIODevice::ReadOnly));
    EXPECT_TRUE(plain.match(QString::fromUtf8(label.readAll())).hasMatch());
}

// Whatever a window shows, an image, a request from a script, an import, must
// not open a connection: the engines the program prepares fetch local
// resources only.
TEST(QmlModuleTest, EnginesFetchLocalResourcesOnly)
{
    const struct { const char *url; bool local; } cases[] = {
        {"qrc:/qt/qml/Velmora/app/resources/AppIcon.svg", true},
        {"file:///usr/share/icons/x.png", true},
        {"file://localhost/tmp/x.png", true},
        {"data:image/png;base64,AAAA", true},
        {"file://fileserver/share/x.png", false},
        {"http://127.0.0.1/x.png", false},
        {"https://example.org/x.png", false},
        {"ftp://example.org/x", false},
        {"//example.org/x.png", false},
        {"x.png", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isLocalResource(QUrl(QString::fromLatin1(c.url))), c.local) << c.url;

    LocalHttpServer server;
    {
        // The server answers a manager of the toolkit's own, so it would
        // see a request the engine let through.
        QNetworkAccessManager open;
        std::unique_ptr<QNetworkReply> reply(open.get(QNetworkRequest(QUrl(server.origin() + "/probe"))));
        ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
        ASSERT_EQ(server.connections(), 1);
    }

    WarningCollector warnings;
    QQmlEngine engine;
    prepareEngine(engine);
    std::unique_ptr<QNetworkReply> refused(engine.networkAccessManager()->get(QNetworkRequest(QUrl(server.origin()))));
    ASSERT_TRUE(waitUntil([&] { return refused->isFinished(); }));
    EXPECT_EQ(refused->error(), QNetworkReply::ContentAccessDenied);

    QQmlComponent component(&engine);
    component.setData(QStringLiteral(R"(
        import QtQuick
        Item {
            property int remote: far.status
            property int local: near.status
            property int request: -1
            Image { id: far; source: "%1/pixel.png" }
            Image { id: near; source: "qrc:/qt/qml/Velmora/app/resources/AppIcon.svg" }
            Component.onCompleted: {
                const xhr = new XMLHttpRequest()
                xhr.onreadystatechange = () => { if (xhr.readyState === XMLHttpRequest.DONE) request = xhr.status }
                xhr.open("GET", "%1/data")
                xhr.send()
            }
        })").arg(server.origin()).toUtf8(), QUrl());
    std::unique_ptr<QObject> item(component.create());
    ASSERT_TRUE(item) << component.errorString().toStdString();
    ASSERT_TRUE(waitUntil([&] {
        return item->property("remote").toInt() == 3 && item->property("request").toInt() != -1
            && item->property("local").toInt() == 1;
    })) << "Image.Error, a finished request and Image.Ready expected";
    EXPECT_EQ(item->property("request").toInt(), 0);
    EXPECT_EQ(server.connections(), 1) << "only the toolkit's own manager came through";
    // The refused image says so; that is expected here.
    (void)warnings.take();
}
