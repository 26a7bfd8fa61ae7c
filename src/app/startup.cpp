#include "startup.h"

#include "program_icon.h"
#include "path_text.h"
#include "velmoran_main_form.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QIcon>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace velmoran {

void KeepFileDialogHistoryUnwritten()
{
    // A file below /dev/null can be neither read nor created.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}

void SetApplicationIdentity()
{
    QApplication::setApplicationName(QStringLiteral("Velmoran"));
    QApplication::setOrganizationName(QStringLiteral("Velmoran"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORAN_VERSION));
    // Lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELMORAN_APP_ID));
}

namespace {

struct TextOptions {
    QCommandLineOption help;
    QCommandLineOption version;
};

// Qt's own options, which the application takes from the same command line: passed over here.
constexpr const char* kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb"};
constexpr const char* kQtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style", "stylesheet",
};

TextOptions DescribeCommandLine(QCommandLineParser& parser)
{
    // Qt's options are words after a single dash (-platform offscreen).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Makes passwords from memory cues, encrypts texts and hides them in pictures."));
    TextOptions options{parser.addHelpOption(), parser.addVersionOption()};
    parser.addPositionalArgument(QStringLiteral("picture"),
                                 QStringLiteral("A picture to open and search for a hidden message."),
                                 QStringLiteral("[PICTURE]"));
    for (const char* flag : kQtFlags) {
        QCommandLineOption option(QString::fromLatin1(flag));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    return options;
}

// Prints the help or the version text and ends the process. The help text names the program as
// it was called, which the parser takes from the application object; one that needs no display
// serves while the window's does not exist yet.
[[noreturn]] void AnswerTextOption(QCommandLineParser& parser, bool version, const QStringList& arguments)
{
    std::vector<QByteArray> bytes;
    for (const QString& argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(bytes.size());
    std::optional<QCoreApplication> text_only;
    if (!QCoreApplication::instance())
        text_only.emplace(argc, argv.data());
    if (version)
        parser.showVersion();
    parser.showHelp();
}

} // namespace

QStringList CommandLineArguments(int argc, char* argv[])
{
    QStringList arguments;
    // A picture's name need not be UTF-8; its bytes are kept for opening it.
    for (int i = 0; i < argc; ++i)
        arguments << TextOfPath(argv[i]);
    return arguments;
}

std::optional<QString> PictureFromCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    const TextOptions options = DescribeCommandLine(parser);
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(parser.errorText()));
        std::exit(EXIT_FAILURE);
    }
    if (parser.isSet(options.version) || parser.isSet(options.help))
        AnswerTextOption(parser, parser.isSet(options.version), arguments);
    const QStringList names = parser.positionalArguments();
    if (names.size() > 1) {
        std::fprintf(stderr, "%s: only one picture can be opened at a time.\n",
                     qPrintable(QFileInfo(arguments.value(0)).fileName()));
        std::exit(EXIT_FAILURE);
    }
    if (names.isEmpty() || names.front().isEmpty())
        return std::nullopt;
    // The file-name field shows the full path, whatever folder the program was started in.
    return QFileInfo(names.front()).absoluteFilePath();
}

std::unique_ptr<TVelmoranMainForm> ShowMainWindow()
{
    auto form = std::make_unique<TVelmoranMainForm>();
    QApplication::setWindowIcon(QIcon(ProgramIcon()));
    const QRect screen = form->screen()->availableGeometry();
    form->move(screen.center() - form->rect().center());
    form->show();
    return form;
}

void OpenPictureWhenShown(TVelmoranMainForm& form, const QString& picture)
{
    QTimer::singleShot(0, &form, [&form, picture] { form.OpenPicture(picture); });
}

} // namespace velmoran
