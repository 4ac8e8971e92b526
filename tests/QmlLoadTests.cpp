#include "tests/GuiTestSupport.h"

#include <QFile>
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

void buildAndDraw(const QUrl &url)
{
    QFile file(QStringLiteral(":") + url.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << url.toString().toStdString();
    const QString source = QString::fromUtf8(file.readAll());

    WarningCollector warnings;
    {
        QQmlEngine engine;
        prepareEngine(engine);
        QQuickWindow window;
        window.resize(1200, 760);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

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
    checkWarnings(url, warnings);
}

// Each file must compile, build with neutral inputs, draw a frame and go away
// again without a single warning: unresolved names, bad bindings, missing
// imports and failed effects all surface as warnings.
TEST(QmlModuleTest, EveryFileBuildsAndDrawsWithoutWarnings)
{
    const auto files = moduleQmlFiles();
    ASSERT_FALSE(files.isEmpty());
    for (const QUrl &url : files) {
        SCOPED_TRACE(url.toString().toStdString());
        buildAndDraw(url);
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
