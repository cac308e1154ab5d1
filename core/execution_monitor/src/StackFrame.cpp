/*
 * Holds the resolved data of one stack frame and renders it in two forms, the line of a crash
 * report and a listing of the fields by name. Both leave the formatting of the address to
 * StackFrameText.
 */
#include "StackFrame.h"

#include "impl/StackFrameText.h"

// The frame counts as non-null whatever the arguments, even with a null address and empty names.
StackFrame::StackFrame(const void *address, const QString &functionName, const QString &moduleName,
                       const QString &sourceFileName, int sourceLineNumber)
    : m_address(address),
      m_functionName(functionName),
      m_moduleName(moduleName),
      m_sourceFileName(sourceFileName),
      m_sourceLineNumber(sourceLineNumber),
      m_isNull(false)
{
}

QString StackFrame::displayText() const
{
    QString text;
    execution_monitor_impl::StackFrameText::appendDisplayText(
        text, m_address, m_functionName, m_moduleName, m_sourceFileName, m_sourceLineNumber);
    return text;
}

QString StackFrame::toString() const
{
    if (m_isNull)
        return QStringLiteral("StackFrame[Null]");
    QString text = QStringLiteral("StackFrame[m_address=");
    execution_monitor_impl::StackFrameText::appendAddressText(text, m_address);
    // Names go in unescaped, so a quote inside a function name appears as it is.
    text += QLatin1String(", m_functionName=\"") + m_functionName
            + QLatin1String("\", m_moduleName=\"") + m_moduleName
            + QLatin1String("\", m_sourceFileName=\"") + m_sourceFileName
            + QLatin1String("\", m_sourceLineNumber=") + QString::number(m_sourceLineNumber)
            + QLatin1Char(']');
    return text;
}
