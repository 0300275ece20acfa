// The single-instance channel and the viewer's start beside a running viewer: a viewer that
// answers takes the file, a busy one that does not answer loses nothing and keeps its channel,
// and a picture run never hands over.
#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "BuildConfig.h"
#include "FakeDialogs.h"
#include "app/SingleInstance.h"
#include "ui/ChildFrame.h"
#include "ui/MainFrame.h"
#include "ui/MorvaneApp.h"
#include "ui/SpecieListModel.h"
#include "ui/SpecieListView.h"
#include "ui/StartLoadWatch.h"
#include "ui/WindowPicture.h"

namespace {

using Result = SingleInstance::HandOverResult;

constexpr int kSpecies = 12;
const QString kFixture = MORVANE_TEST_DATA_DIR "/viewer.dat";

QString ChannelName(const char* what) {
    return QString("morvane-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(what);
}

// A second start is another process; here another thread, while this one answers.
Result HandOverFromAnotherThread(const QString& name, const QString& path) {
    std::atomic<int> result{-1};
    std::thread second([&] { result = int(SingleInstance(name).HandOver(path)); });
    const bool answered = QTest::qWaitFor([&] { return result != -1; }, 10000);
    second.join();
    EXPECT_TRUE(answered);
    return Result(result.load());
}

// The document the start opened, once loaded.
bool StartedWithTheFixture(CMorvaneApp& app) {
    if (!app.MainFrame()) return false;
    return QTest::qWaitFor(
        [&] {
            CChildFrame* child = app.MainFrame()->ActiveChild();
            return child && child->SpeciesList().Model().rowCount() == kSpecies;
        },
        10000);
}

}  // namespace

TEST(SingleInstanceChannel, SecondStartHandsItsFileOver) {
    const QString name = ChannelName("answers");
    SingleInstance first(name);
    ASSERT_TRUE(first.Listen());
    QSignalSpy requested(&first, &SingleInstance::FileRequested);
    EXPECT_EQ(HandOverFromAnotherThread(name, "/data/therm.dat"), Result::Taken);
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.first().first().toString(), "/data/therm.dat");

    // No instance listening: nothing takes the file, and the next start takes the channel over.
    SingleInstance alone(name + "-none");
    EXPECT_EQ(alone.HandOver("/x"), Result::NoInstance);
    EXPECT_TRUE(alone.Listen());
}

TEST(SingleInstanceChannel, BusyInstanceLetsTheStartGoOnAndKeepsItsChannel) {
    // A viewer whose thread is busy: the system accepts the connection, nobody ever answers.
    QLocalServer busy;
    ASSERT_TRUE(busy.listen(ChannelName("busy")));
    EXPECT_EQ(SingleInstance(busy.serverName()).HandOver("/data/therm.dat", 200), Result::NoAnswer);

    // A busy viewer is no stale socket: the channel stays its own.
    SingleInstance next(busy.serverName());
    EXPECT_FALSE(next.Listen());
    QSignalSpy connections(&busy, &QLocalServer::newConnection);
    QLocalSocket probe;
    probe.connectToServer(busy.serverName());
    EXPECT_TRUE(connections.wait(5000));
}

TEST(SingleInstanceChannel, StaleSocketIsTakenOver) {
    // The socket file of a viewer that crashed: nobody listens on it any more.
    const QString name = ChannelName("stale");
    const QByteArray path = QDir::temp().filePath(name).toLocal8Bit();
    QLocalServer::removeServer(name);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.constData(), path.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);

    SingleInstance next(name);
    EXPECT_EQ(next.HandOver("/x", 200), Result::NoInstance);
    ASSERT_TRUE(next.Listen());
    QSignalSpy requested(&next, &SingleInstance::FileRequested);
    EXPECT_EQ(HandOverFromAnotherThread(name, "/y"), Result::Taken);
    EXPECT_EQ(requested.count(), 1);
}

TEST(ViewerStart, HandsTheFileToTheRunningViewer) {
    const QString name = ChannelName("start-answers");
    // The running viewer lives in a thread of its own, as it would in its own process.
    std::atomic<bool> listening{false};
    QString requested;
    std::unique_ptr<QThread> first(QThread::create([&] {
        SingleInstance instance(name);
        QEventLoop loop;
        QObject::connect(&instance, &SingleInstance::FileRequested, &loop,
                         [&](const QString& path) {
                             requested = path;
                             loop.quit();
                         });
        listening = instance.Listen();
        // Bounded, so that a hand-over that never comes fails the test instead of leaving the
        // thread running past its owner.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        if (listening) loop.exec();
    }));
    first->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return listening.load(); }, 10000));

    FakeDialogs dialogs;
    CMorvaneApp app(dialogs, name);
    EXPECT_FALSE(app.InitInstance(kFixture));
    EXPECT_EQ(app.MainFrame(), nullptr);
    ASSERT_TRUE(first->wait(10000));
    EXPECT_EQ(requested, QFileInfo(kFixture).absoluteFilePath());
}

TEST(ViewerStart, OpensTheFileItselfWhenTheRunningViewerDoesNotAnswer) {
    QLocalServer busy;
    ASSERT_TRUE(busy.listen(ChannelName("start-busy")));
    FakeDialogs dialogs;
    CMorvaneApp app(dialogs, busy.serverName(), 200);
    testing::internal::CaptureStderr();
    const bool started = app.InitInstance(kFixture);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started);
    EXPECT_TRUE(StartedWithTheFixture(app));
    EXPECT_NE(said.find("morvane: the running viewer did not answer within 0.2 s; opening " +
                        QFileInfo(kFixture).absoluteFilePath().toStdString() + " in a new window"),
              std::string::npos)
        << said;
    // The busy viewer keeps its channel: the next start still reaches it.
    QSignalSpy connections(&busy, &QLocalServer::newConnection);
    QLocalSocket probe;
    probe.connectToServer(busy.serverName());
    EXPECT_TRUE(connections.wait(5000));
    app.ExitInstance();
}

TEST(ViewerStart, PictureRunStartsOnItsOwnBesideARunningViewer) {
    const QString name = ChannelName("start-picture");
    SingleInstance running(name);
    ASSERT_TRUE(running.Listen());
    QSignalSpy requested(&running, &SingleInstance::FileRequested);

    FakeDialogs dialogs;
    CMorvaneApp app(dialogs, name);
    ASSERT_TRUE(app.InitInstance(kFixture, CMorvaneApp::StartMode::Alone));
    ASSERT_TRUE(StartedWithTheFixture(app));
    EXPECT_EQ(requested.count(), 0);

    QTemporaryDir folder;
    const QString png = folder.filePath("shot.png");
    ASSERT_TRUE(WindowPicture(*app.MainFrame()).save(png));
    const QImage picture(png);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), app.MainFrame()->size());

    // The running viewer still owns the channel: the next start's file goes to it.
    EXPECT_EQ(HandOverFromAnotherThread(name, "/data/next.dat"), Result::Taken);
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.first().first().toString(), "/data/next.dat");
    app.ExitInstance();
}

// The start-up modes wait for the load of the file given, however long it takes, and hear of a
// load that failed or a start without a file instead of waiting for ever.
TEST(ViewerStart, ModesStartWhenTheLoadEndsAndHearOfAFailedOne) {
    QTemporaryDir folder;
    const QString garbage = folder.filePath("bad.dat");
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("garbage\n");
    }
    struct Case {
        QString file;
        bool afterTheLoad;  // the watch starts once the load has already ended
        QString failure;    // empty: the load succeeds
    };
    const Case cases[] = {
        {kFixture, false, ""},
        {kFixture, true, ""},
        {garbage, false, "the load of bad.dat failed"},
        {QString(), false, "no database file was opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString() + (c.afterTheLoad ? ", after the load" : ""));
        FakeDialogs dialogs;
        CMorvaneApp app(dialogs, ChannelName("start-modes"));
        ASSERT_TRUE(app.InitInstance(c.file, CMorvaneApp::StartMode::Alone));
        if (c.afterTheLoad) {
            ASSERT_TRUE(StartedWithTheFixture(app));
        }
        CStartLoadWatch watch(*app.MainFrame());
        QSignalSpy loaded(&watch, &CStartLoadWatch::Loaded);
        QSignalSpy failed(&watch, &CStartLoadWatch::Failed);
        // Never from the constructor: a caller may quit from the answer.
        EXPECT_EQ(loaded.count() + failed.count(), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() + failed.count() > 0; }, 10000));
        if (c.failure.isEmpty()) {
            ASSERT_EQ(loaded.count(), 1);
            auto* child = loaded.first().first().value<CChildFrame*>();
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->SpeciesList().Model().rowCount(), kSpecies);
        } else {
            ASSERT_EQ(failed.count(), 1);
            EXPECT_EQ(failed.first().first().toString(), c.failure);
        }
        QTest::qWait(50);  // once only
        EXPECT_EQ(loaded.count() + failed.count(), 1);
        app.ExitInstance();
    }
}

// The viewer itself: a picture run with the modes ends as before; without a file they end the
// run with a message and a non-zero status.
TEST(ViewerStart, TheViewersModesEndWithTheirStatus) {
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    const auto run = [&](const QStringList& arguments, QString* err) {
        QProcess viewer;
        viewer.setProcessEnvironment(environment);
        viewer.start(MORVANE_VIEWER, QStringList{"--nosplash"} + arguments);
        EXPECT_TRUE(viewer.waitForFinished(30000)) << arguments.join(' ').toStdString();
        *err = QString::fromLocal8Bit(viewer.readAllStandardError());
        return viewer.exitStatus() == QProcess::NormalExit ? viewer.exitCode() : -1;
    };
    const QString png = home.filePath("shot.png");
    QString err;
    EXPECT_EQ(run({"--screenshot", png, "--check", "--windows", "2", kFixture}, &err), 0)
        << err.toStdString();
    EXPECT_FALSE(QImage(png).isNull());
    // The selection and the tab wait for the load too, and the picture for them.
    const QString selected = home.filePath("selected.png");
    EXPECT_EQ(run({"--screenshot", selected, "--select", "CH4,H2O", "--tab", "1", kFixture}, &err),
              0)
        << err.toStdString();
    EXPECT_FALSE(QImage(selected).isNull());
    EXPECT_EQ(run({"--screenshot", home.filePath("bare.png")}, &err), 0) << err.toStdString();
    EXPECT_EQ(run({"--screenshot", home.filePath("none.png"), "--check", "--filter-options"}, &err),
              1);
    EXPECT_TRUE(err.contains("morvane: --check, --filter-options: no database file was opened"))
        << err.toStdString();
}

// The help, the version and a wrong command line are answered before the viewer needs a
// display: on a terminal without one they print and end as a Unix tool does.
TEST(ViewerStart, AnswersOnATerminalWithoutADisplay) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    const std::string usage = "Usage: morvane [options] [file]\n";
    const std::string tryHelp = "Try 'morvane --help' for more information.\n";
    struct Case {
        QStringList arguments;
        int status;
        std::string outStart;  // what standard output starts with
        std::string err;       // all of standard error
        std::string has;       // a line standard output holds too
    };
    const std::string lastOption = "  --show-plugins              Open the plug-in list.\n";
    const Case cases[] = {
        {{"--help"}, 0, usage, "", lastOption},
        {{"-h"}, 0, usage, "", ""},
        {{"--version"}, 0, "Morvane " MORVANE_VERSION "\n", "", ""},
        {{"-v"}, 0, "Morvane " MORVANE_VERSION "\n", "", ""},
        // The toolkit's own options are stepped over, with their values.
        {{"-platform", "xcb", "--style=Fusion", "-reverse", "--help"}, 0, usage, "", ""},
        {{"--bogus"}, 2, "", "morvane: Unknown option 'bogus'.\n" + tryHelp, ""},
        {{"--windows"}, 2, "", "morvane: Missing value after '--windows'.\n" + tryHelp, ""},
        {{"--windows", "abc"},
         2,
         "",
         "morvane: --windows takes a number of windows from 1, not 'abc'.\n" + tryHelp,
         ""},
        {{"--tab", "7"},
         2,
         "",
         "morvane: --tab takes a tab number from 0 to 4, not '7'.\n" + tryHelp,
         ""},
        // A wrong command line is not rescued by a request for help.
        {{"--help", "-x"}, 2, "", "morvane: Unknown option 'x'.\n" + tryHelp, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess viewer;
        viewer.setProcessEnvironment(environment);
        viewer.start(MORVANE_VIEWER, c.arguments);
        ASSERT_TRUE(viewer.waitForFinished(30000));
        const std::string out = viewer.readAllStandardOutput().toStdString();
        EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(viewer.exitCode(), c.status);
        EXPECT_EQ(out.substr(0, c.outStart.size()), c.outStart);
        EXPECT_NE(out.find(c.has), std::string::npos) << out;
        if (c.outStart.empty()) {
            EXPECT_EQ(out, "");
        }
        EXPECT_EQ(viewer.readAllStandardError().toStdString(), c.err);
    }
}
