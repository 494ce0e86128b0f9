/*
 * Wraps Qt's parser so that callers deal in plain byte strings. The constructor copies the
 * arguments, options and positionals are then declared, and Parse runs over the copy; IsSet,
 * Values and Positionals have answers only after that. Every string crosses into Qt through
 * FromBytes and back through ToBytes, which have to stay exact opposites.
 */
#include "platform/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <clocale>

namespace {

// Arguments are bytes, not always valid UTF-8 (file names); one character
// per byte keeps every one of them through the parser.
QString FromBytes(const std::string& bytes) { return QString::fromLatin1(bytes.data(), qsizetype(bytes.size())); }
// Byte 0xE9 goes in as the character U+00E9 and comes out here as 0xE9 again.
std::string ToBytes(const QString& text) { return text.toLatin1().toStdString(); }

std::vector<std::string> ToStrings(const QStringList& list) {
    std::vector<std::string> strings;
    strings.reserve(std::size_t(list.size()));
    for (const QString& s : list) strings.push_back(ToBytes(s));
    return strings;
}

}  // namespace

struct CCommandLine::Impl {
    // Null when the program already had an application object. Being declared first, it is
    // destroyed last, after the parser.
    std::unique_ptr<QCoreApplication> app;
    QStringList arguments;
    QCommandLineParser parser;
};

CCommandLine::CCommandLine(int& argc, char** argv, const std::string& description)
    : m_impl(std::make_unique<Impl>()) {
    // Copied before the application object is made, because QCoreApplication may remove options it
    // recognises from argc and argv.
    for (int i = 0; i < argc; ++i) m_impl->arguments << FromBytes(argv[i]);
    if (QCoreApplication::instance() == nullptr) {
        m_impl->app = std::make_unique<QCoreApplication>(argc, argv);
        // Qt takes the user's locale; numbers in and out stay in the C form.
        std::setlocale(LC_NUMERIC, "C");
    }
    m_impl->parser.setApplicationDescription(FromBytes(description));
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
CCommandLine::~CCommandLine() = default;

void CCommandLine::AddOption(const std::vector<std::string>& names, const std::string& description,
                             const std::string& valueName) {
    QStringList qNames;
    for (const std::string& name : names) qNames << FromBytes(name);
    m_impl->parser.addOption(QCommandLineOption(qNames, FromBytes(description), FromBytes(valueName)));
}

void CCommandLine::AddPositional(const std::string& name, const std::string& description) {
    m_impl->parser.addPositionalArgument(FromBytes(name), FromBytes(description));
}

// parse() only reports failure, whereas the parser's process() would print a message and end the
// program itself.
bool CCommandLine::Parse() { return m_impl->parser.parse(m_impl->arguments); }

std::string CCommandLine::Error() const { return ToBytes(m_impl->parser.errorText()); }

bool CCommandLine::IsSet(const std::string& name) const { return m_impl->parser.isSet(FromBytes(name)); }

std::vector<std::string> CCommandLine::Values(const std::string& name) const {
    return ToStrings(m_impl->parser.values(FromBytes(name)));
}

std::vector<std::string> CCommandLine::Positionals() const {
    return ToStrings(m_impl->parser.positionalArguments());
}

std::string CCommandLine::HelpText() const { return ToBytes(m_impl->parser.helpText()); }
