/*
 * Reports an exception's header, then its message, both without severity.
 */
#include "storage/exceptions.h"

#include "storage/exception_reporter.h"

void DescribeException(ReporterBase& reporter, const char* header, const char* message) {
    reporter.Report(header, kSeverityNone);
    reporter.Report(message, kSeverityNone);
}
