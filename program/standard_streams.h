// standard_streams.h - makes the program safe to start with any of its
// standard streams closed, or with standard output a pipe nobody reads.
//
// USE
//   Call guardStandardStreams() first thing in main, before SDL opens any
//   connection or device.
//
// WHAT IT DOES
//   - Descriptors 0, 1 and 2 that are closed are opened on /dev/null. Left
//     closed, the first descriptor SDL opens (the X server's connection, say)
//     would take the number, and the "Error!" line or a Space print would be
//     written into that connection: X would hang and no key or signal would
//     end the demo.
//   - SIGPIPE is ignored, so a write to a pipe whose reader has gone fails
//     with EPIPE instead of killing the program before its shutdown. The
//     failed write changes nothing else: the demo runs on, and the exit
//     status stays 0.
//
// ON FAILURE
//   A descriptor that cannot be opened on /dev/null stays closed; nothing is
//   reported (there may be nowhere to report it).
//
// WHAT IT DOES NOT DO
//   It changes no descriptor that is open, and no other signal: SDL turns
//   SIGINT and SIGTERM into its quit event, and the rest keep their actions.
#pragma once

void guardStandardStreams();
