#include "device/DeviceControl.h"

namespace device {

// Each platform area resets its own state.
void ResetKernel(ClockMode clock);
void ResetDebug();
// Input: buttons up, stylus up (registrations belong to live queues and stay).
void ResetButtons();
void ResetTouch();
// Display: no frame callback, nothing kept, counters back to 0.
void ResetDisplay();
// Folders, player and packages: folders and packages cleared, player 0, locale
// "en-us", cheats off, file faults cleared, open atomic writes abandoned.
void ResetSystemServices();
// Audio: voices dropped unannounced, log, output and capture cleared.
void ResetAudio(ClockMode clock);
// Gallery: saves succeed again, the record of saves emptied.
void ResetGallery();
// Profiles: grades back to the default, badges and milestones forgotten.
void ResetPlayerProfiles();
void ResetMilestones();
// Activity log: emptied, a profile set.
void ResetActivityLog();
// Curriculum: no lists.
void ResetCurriculumLists();
// Application manager: no pops, pushes or switch calls recorded.
void ResetAppManager();
void ResetAllocOveride();
// Calendar: time() is the C library's again.
void ResetCalendar();
// View frame: no requests recorded.
void ResetViewFrames();
// Title status: no report.
void ResetTitleStatus();

void Reset()
{
    Reset(ClockMode::Real);
}

void Reset(ClockMode clock)
{
    ResetKernel(clock);
    ResetDebug();
    ResetButtons();
    ResetTouch();
    ResetDisplay();
    ResetSystemServices();
    ResetAudio(clock);
    ResetGallery();
    ResetPlayerProfiles();
    ResetMilestones();
    ResetActivityLog();
    ResetCurriculumLists();
    ResetAppManager();
    ResetAllocOveride();
    ResetCalendar();
    ResetViewFrames();
    ResetTitleStatus();
}

}  // namespace device
