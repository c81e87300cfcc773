/*
 * Builds a TitleStart log entry: product id and title flag as numbers, part number and package
 * version as texts, added in argument order.
 */
#include "device/LogData/CTitleStart.h"

namespace LogData {
namespace Quillmere {

CTitleStart::CTitleStart(uint32_t productId, const char* partNumber, const char* packageVersion, uint8_t titleFlag)
    : CLogData("TitleStart")
{
    AddNumber("productId", productId);
    AddText("partNumber", partNumber);
    AddText("packageVersion", packageVersion);
    AddNumber("titleFlag", titleFlag);
}

}  // namespace Quillmere
}  // namespace LogData
