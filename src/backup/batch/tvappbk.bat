@echo off
rem tvappbk.bat "<folder>"
rem
rem Backs up the Applications keys of both class hives into the folder, one registry file
rem per hive as reg.exe writes it (UTF-16, a single header):
rem   Applications+HKCU.reg   HKEY_CURRENT_USER\Software\Classes\Applications
rem   Applications+HKLM.reg   HKEY_LOCAL_MACHINE\Software\Classes\Applications
rem A hive without the key gives no file. Each key is exported into a private working
rem folder under TEMP first, so that a failed export leaves an earlier backup as it was;
rem the working folder goes on every way out.
rem
rem The argument is data: it is only used inside double quotes and delayed expansion stays
rem off. The programs run from the system folder, never from the current one.
rem
rem Exit status: 0 done; 1 wrong argument or no such folder; 2 a key could not be
rem exported; 3 a file could not be written.
setlocal EnableExtensions DisableDelayedExpansion
if "%~1"=="" exit /b 1
if not exist "%~1\" exit /b 1
if not defined TEMP exit /b 3
set "TVAB_SYS=%SystemRoot%\System32"

:work
set "TVAB_WORK=%TEMP%\tvappbk.%RANDOM%%RANDOM%"
if exist "%TVAB_WORK%" goto work
mkdir "%TVAB_WORK%" >nul 2>&1
if not exist "%TVAB_WORK%\" exit /b 3

set TVAB_STATUS=0
for %%H in (HKCU HKLM) do (
  "%TVAB_SYS%\reg.exe" query "%%H\Software\Classes\Applications" >nul 2>&1
  if not errorlevel 1 (
    "%TVAB_SYS%\reg.exe" export "%%H\Software\Classes\Applications" "%TVAB_WORK%\%%H.reg" /y >nul 2>&1
    if errorlevel 1 (
      set TVAB_STATUS=2
    ) else (
      copy /b /y "%TVAB_WORK%\%%H.reg" "%~1\Applications+%%H.reg" >nul 2>&1
      if errorlevel 1 set TVAB_STATUS=3
    )
  )
)

rd /s /q "%TVAB_WORK%" >nul 2>&1
exit /b %TVAB_STATUS%
