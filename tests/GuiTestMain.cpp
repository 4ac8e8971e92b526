/*
 * Prepares the environment before QGuiApplication is built, imports the QML plugin, then runs the
 * tests.
 */
#include "tests/GuiTestSupport.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

int main(int argc, char **argv)
{
    prepareGuiTestProcess();
    QGuiApplication app(argc, argv);
    AnimationClock::shared();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
