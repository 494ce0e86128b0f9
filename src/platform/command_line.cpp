#include "platform/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <clocale>

namespace {

std::vector<std::string> ToStrings(const QStringList& list) {
    std::vector<std::string> strings;
    strings.reserve(std::size_t(list.size()));
    for (const QString& s : list) strings.push_back(s.toLocal8Bit().toStdString());
    return strings;
}

QString FromLocal(const std::string& text) { return QString::fromLocal8Bit(text.c_str()); }

}  // namespace

struct CCommandLine::Impl {
    std::unique_ptr<QCoreApplication> app;
    QStringList arguments;
    QCommandLineParser parser;
};

CCommandLine::CCommandLine(int& argc, char** argv, const std::string& description)
    : m_impl(std::make_unique<Impl>()) {
    for (int i = 0; i < argc; ++i) m_impl->arguments << QString::fromLocal8Bit(argv[i]);
    if (QCoreApplication::instance() == nullptr) {
        m_impl->app = std::make_unique<QCoreApplication>(argc, argv);
        // Qt takes the user's locale; numbers in and out stay in the C form.
        std::setlocale(LC_NUMERIC, "C");
    }
    m_impl->parser.setApplicationDescription(FromLocal(description));
}

CCommandLine::~CCommandLine() = default;

void CCommandLine::AddOption(const std::vector<std::string>& names, const std::string& description,
                             const std::string& valueName) {
    QStringList qNames;
    for (const std::string& name : names) qNames << FromLocal(name);
    m_impl->parser.addOption(QCommandLineOption(qNames, FromLocal(description), FromLocal(valueName)));
}

void CCommandLine::AddPositional(const std::string& name, const std::string& description) {
    m_impl->parser.addPositionalArgument(FromLocal(name), FromLocal(description));
}

bool CCommandLine::Parse() { return m_impl->parser.parse(m_impl->arguments); }

std::string CCommandLine::Error() const { return m_impl->parser.errorText().toLocal8Bit().toStdString(); }

bool CCommandLine::IsSet(const std::string& name) const { return m_impl->parser.isSet(FromLocal(name)); }

std::vector<std::string> CCommandLine::Values(const std::string& name) const {
    return ToStrings(m_impl->parser.values(FromLocal(name)));
}

std::vector<std::string> CCommandLine::Positionals() const {
    return ToStrings(m_impl->parser.positionalArguments());
}

std::string CCommandLine::HelpText() const { return m_impl->parser.helpText().toLocal8Bit().toStdString(); }
