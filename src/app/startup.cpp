#include "startup.h"

#include "velmoran_main_form.h"
#include "widgets/file_name_edit.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QIcon>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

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

// The program's command line, the same for the early look at it and for the full reading.
TextOptions DescribeCommandLine(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Makes passwords from memory cues, encrypts texts and hides them in pictures."));
    TextOptions options{parser.addHelpOption(), parser.addVersionOption()};
    parser.addPositionalArgument(QStringLiteral("picture"),
                                 QStringLiteral("A picture to open and search for a hidden message."),
                                 QStringLiteral("[PICTURE]"));
    return options;
}

} // namespace

void AnswerTextOptions(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    const TextOptions options = DescribeCommandLine(parser);
    // Qt's own options (-platform, -display, ...) are unknown to this parser; its complaint about
    // them is left to the full reading, which knows them.
    static_cast<void>(parser.parse(arguments));
    if (!parser.isSet(options.version) && !parser.isSet(options.help))
        return;
    // The help text names the program as it was called, which the parser takes from the
    // application object; one that needs no display serves.
    const QCoreApplication text_only(argc, argv);
    if (parser.isSet(options.version))
        parser.showVersion();
    parser.showHelp();
}

std::optional<QString> PictureFromCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    parser.process(arguments);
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
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/velmoran/velmoran-64.png")));
    const QRect screen = form->screen()->availableGeometry();
    form->move(screen.center() - form->rect().center());
    form->show();
    return form;
}

void OpenPictureWhenShown(TVelmoranMainForm& form, const QString& picture)
{
    QTimer::singleShot(0, &form, [&form, picture] { form.OpenFileNameEdit->AcceptFileName(picture); });
}

} // namespace velmoran
