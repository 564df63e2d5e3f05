/*
 * Keeps one process-wide style in a function-local static, so style() gives the defaults until
 * setStyle() replaces them.
 */
#include "platform/SystemUiService.h"

namespace tavelo {
namespace {
SystemUiService::Style& current() {
    static SystemUiService::Style value;
    return value;
}
} // namespace

void SystemUiService::setStyle(const Style& style) {
    current() = style;
}
SystemUiService::Style SystemUiService::style() {
    return current();
}

} // namespace tavelo
