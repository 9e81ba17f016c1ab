/* Empty: the C library's headers ask for it on their 32-bit path; the MS-DOS program uses
   them for declarations only, and its own runtime (dos/runtime) defines what it calls. */
